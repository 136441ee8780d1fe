// CA_EXPORT: marks a class or a function as part of the library's interface.
//
// The shared library (built with BUILD_SHARED_LIBS=ON) hides every symbol
// that is not marked, so that only the public classes are exported and the
// library's internals stay free to change. Every public class is declared
//
//   class CA_EXPORT Ca_Name : public Base { ... };
//
// and a new public class needs the mark too, as does a free function of the
// interface (CA_EXPORT bool ca_save_png(...);): a test lists the shared
// library's symbols and fails when a public class is declared without the
// mark, when a marked function is missing, or when anything else is
// exported.
#ifndef CA_EXPORT_H
#define CA_EXPORT_H

#if defined(__GNUC__) || defined(__clang__)
#define CA_EXPORT __attribute__((visibility("default")))
#else
#define CA_EXPORT
#endif

#endif
