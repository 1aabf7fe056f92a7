# fg_add_parser(<target> GRAMMAR <file.fg>
#               [DETECTORS <sources or targets>...]
#               [PREFIX <name>])
#
# Makes the static library <target> that holds the parser generated from
# <file.fg>, and links it publicly with fgc::vok and with the detectors
# given: source files are compiled into <target>, targets are linked.  The
# reference detector library is linked only when fgc::detect is listed, so
# a program's own newCursor, leftMove and generateKel never clash with it.
#
# At build time (again whenever the grammar or fgc changes) the grammar is
# compiled with libfgc.  Every message of the compiler is shown as
#     <file.fg>:<line>: error: <message>      (or warning:)
# and an error fails the build.  The generated text is compiled as gnu89
# with its warnings off (for that file only).  The parser's start dispatch
# names a procedure for every symbol of the grammar; those that no rule
# defines (queries, detectors declared but never used, undefined names) get
# definitions that always fail, so such a grammar links.
#
# PREFIX puts <name> in front of every global of the generated text: the
# entry procedure grammarParse, the start-rule variable engineStartRule and
# every procedure (docParse, wordAtom, ...).  Two grammars then live in one
# program.  With PREFIX mail_ the program calls the parser as
#     int mail_grammarParse(list *tokenPool, char *start);
#     ...
#     mail_grammarParse(pool, 0);
# (start 0: the grammar's %start rule, else its first rule).  Detector
# routines (<name>Detector, <name>WhiteboxDetector), newCursor, leftMove
# and generateKel keep their names: both parsers call the same ones.
#
# The files are written in ${CMAKE_CURRENT_BINARY_DIR}/<target>_fg/, for a
# grammar <name>.fg: <name>.c (the text fgc writes) and <name>_unit.c (the
# unit compiled: the renames, #include of the text, the failing
# definitions).

function(fg_add_parser target)
  cmake_parse_arguments(PARSE_ARGV 1 FG "" "GRAMMAR;PREFIX" "DETECTORS")
  if(FG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "fg_add_parser(${target}): unknown arguments: ${FG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT FG_GRAMMAR)
    message(FATAL_ERROR "fg_add_parser(${target}): GRAMMAR <file.fg> is required")
  endif()
  if(DEFINED FG_PREFIX AND NOT FG_PREFIX MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "fg_add_parser(${target}): PREFIX '${FG_PREFIX}' is not the start of a C name")
  endif()
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(NOT "C" IN_LIST languages)
    message(FATAL_ERROR "fg_add_parser(${target}): the project must enable C (project(... LANGUAGES C ...))")
  endif()

  get_filename_component(grammar "${FG_GRAMMAR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(name "${grammar}" NAME_WE)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_fg")
  set(generated "${dir}/${name}.c")
  set(unit "${dir}/${name}_unit.c")
  set(prefix_args "")
  if(FG_PREFIX)
    set(prefix_args -p "${FG_PREFIX}")
  endif()
  file(MAKE_DIRECTORY "${dir}")
  add_custom_command(
    OUTPUT "${generated}" "${unit}"
    COMMAND fgc::fgc_build ${prefix_args} "${grammar}" "${generated}" "${unit}"
    DEPENDS "${grammar}" "$<TARGET_FILE:fgc::fgc_build>" "$<TARGET_FILE:fgc::fgc>"
    COMMENT "Compiling feature grammar ${FG_GRAMMAR}"
    VERBATIM)

  add_library(${target} STATIC "${unit}")
  # The generated text is old-style C: implicit int, detector routines
  # called without declarations.
  set_source_files_properties("${unit}" PROPERTIES
    COMPILE_OPTIONS "$<$<C_COMPILER_ID:GNU,Clang,AppleClang>:-std=gnu89;-w>"
    OBJECT_DEPENDS "${generated}")
  target_link_libraries(${target} PUBLIC fgc::vok)
  foreach(d IN LISTS FG_DETECTORS)
    if(TARGET ${d})
      target_link_libraries(${target} PUBLIC ${d})
    else()
      target_sources(${target} PRIVATE ${d})
    endif()
  endforeach()
endfunction()
