# Doxygen input filter for caplot's headers: reads a header written with
# plain // comments and prints it with Doxygen comments, so that the headers
# themselves keep their plain style.
#
#   - The comment at the top of the file describes the file, and each class
#     defined in it that has no comment of its own.
#   - A comment directly above a declaration documents it (///). When it
#     stands above several declarations with no blank line between them (an
#     accessor pair, a group of getters), it documents each of them.
#   - A comment at the end of a declaration's line, or of an enum value's,
#     documents that member (///<), lines aligned under it included.
#   - A comment directly above a #define documents the macro.
#   - A comment followed by a blank line or another preprocessor line, a
#     section banner (// --- Name ---) and comments inside inline function
#     bodies stay plain comments.
#   - Protected data members (names ending in _) are left out: they are the
#     storage behind the documented accessors, for the library's own
#     subclasses.
#
# Code is passed through unchanged. Used as INPUT_FILTER in Doxyfile.in.

function is_comment(s) { return s ~ /^[ \t]*\/\// }
function is_blank(s) { return s !~ /[^ \t]/ }
function is_banner(s) { return s ~ /^[ \t]*\/\/ ---/ }
function is_access(s) { return s ~ /^[ \t]*(public|protected|private)[ \t]*:/ }
function is_preprocessor(s) { return s ~ /^[ \t]*#/ }
function text_of(s) { sub(/^[ \t]*\/\/ ?/, "", s); return s }
function indent_of(s) { match(s, /^[ \t]*/); return substr(s, 1, RLENGTH) }

# Doxygen reads <word> as an HTML tag: outside `code spans`, < and > are
# escaped.
function escape(s,    parts, n, i, out) {
  n = split(s, parts, "`")
  out = ""
  for (i = 1; i <= n; i++) {
    if (i % 2 == 1) {
      gsub(/</, "\\<", parts[i])
      gsub(/>/, "\\>", parts[i])
    }
    out = out parts[i] (i < n ? "`" : "")
  }
  return out
}

function count(s, ch,    n) { n = gsub(ch, "", s); return n }

# Prints the pending comment block, as Doxygen comments when `doc`.
function flush_block(doc,    i) {
  for (i = 1; i <= nblock; i++) {
    if (doc && !is_banner(block[i]))
      print indent_of(block[i]) "/// " escape(text_of(block[i]))
    else
      print block[i]
  }
}

# The pending comment block on one line, for the later members it documents.
function block_text(    i, s) {
  s = ""
  for (i = 1; i <= nblock; i++)
    if (!is_banner(block[i])) s = s (s == "" ? "" : " ") text_of(block[i])
  return escape(s)
}

function print_top(    i) {
  for (i = 1; i <= ntop; i++) print "/// " escape(text_of(top[i]))
}

BEGIN {
  at_top = 1   # still reading the file's top comment
  ntop = 0
  nblock = 0   # pending comment lines
  group = ""   # the comment that documents the declarations below it
  decls = 0    # declarations begun since that comment
  parens = 0   # open parentheses of a declaration that runs over lines
  body = 0     # open braces of an inline function body
  trailing = 0 # column of the last trailing comment, for its continuations
}

{
  line = $0

  if (at_top) {
    if (is_comment(line)) {
      top[++ntop] = line
      next
    }
    at_top = 0
    if (ntop > 0) {
      print "/// \\file"
      print_top()
    }
  }

  if (is_comment(line)) {
    if (body > 0) {
      print line
      next
    }
    # A comment-only line aligned under the previous line's trailing
    # comment continues it.
    if (trailing && nblock == 0 && index(line, "//") == trailing) {
      print substr(line, 1, trailing - 1) "///< " escape(text_of(line))
      next
    }
    trailing = 0
    block[++nblock] = line
    next
  }
  trailing = 0

  # Inside an inline function body: code passes as it is.
  if (body > 0) {
    flush_block(0)
    nblock = 0
    body += count(line, "{") - count(line, "}")
    print line
    next
  }

  # A blank line, a preprocessor line or an access label ends a group; a
  # comment right above code documents it.
  if (is_access(line)) access = line
  if (line ~ /^(class|struct)[ \t]/) access = line ~ /^struct/ ? "public:" : "private:"
  if (is_blank(line) || is_preprocessor(line) || is_access(line) || line ~ /^[ \t]*}/) {
    flush_block(line ~ /^#define[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t(]/)
    nblock = 0
    group = ""
    decls = 0
    print line
    next
  }
  if (nblock > 0) {
    flush_block(1)
    group = block_text()
    decls = 0
    nblock = 0
  }

  if (access !~ /public/ && line ~ /^[ \t]+[A-Za-z_][^();]*[ \t*&][a-z_][a-z0-9_]*_(\[[^]]*\])?;[ \t]*(\/\/.*)?$/) {
    print ""
    next
  }

  starts = parens == 0
  if (starts) decls++

  # A class defined without a comment of its own takes the file's.
  if (starts && line ~ /^[ \t]*(class|struct)[ \t]+[A-Za-z_]/ && line !~ /;[ \t]*$/ && !(group != "" && decls == 1))
    print_top()

  # Split off a trailing comment.
  code = line
  comment = ""
  if (match(line, /[^ \t][ \t]*\/\/ ?/)) {
    code = substr(line, 1, RSTART)
    comment = substr(line, RSTART + RLENGTH)
    trailing = index(substr(line, RSTART + 1), "//") + RSTART
    pad = substr(line, RSTART + 1, trailing - RSTART - 1)
  }

  parens += count(code, "\\(") - count(code, "\\)")
  ends = parens <= 0
  if (ends) parens = 0
  # An inline body opened on this line (not a class or enum body, whose
  # members follow) is skipped until its braces close.
  if (code !~ /^[ \t]*((class|struct|union)[ \t]|enum[ \t{])/) {
    body = count(code, "{") - count(code, "}")
    if (body < 0) body = 0
  }

  if (comment != "")
    line = code pad "///< " escape(comment)
  else if (ends && group != "" && decls > 1 && code ~ /[;},][ \t]*$/)
    line = code " ///< " group
  print line
}

END {
  if (at_top && ntop > 0) {
    print "/// \\file"
    print_top()
  }
  flush_block(0)
}
