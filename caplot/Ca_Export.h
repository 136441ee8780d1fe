// CA_EXPORT: marks a class as part of the library's interface.
//
// The shared library (built with BUILD_SHARED_LIBS=ON) hides every symbol
// that is not marked, so that only the public classes are exported and the
// library's internals stay free to change. Every public class is declared
//
//   class CA_EXPORT Ca_Name : public Base { ... };
//
// and a new public class needs the mark too: a test lists the shared
// library's symbols and fails when a public class is missing from them or
// anything else is exported. Free functions are not part of the interface.
#ifndef CA_EXPORT_H
#define CA_EXPORT_H

#if defined(__GNUC__) || defined(__clang__)
#define CA_EXPORT __attribute__((visibility("default")))
#else
#define CA_EXPORT
#endif

#endif
