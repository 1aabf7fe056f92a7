// The names of the runtime linked into vokrun, for the parser compiled in
// memory: every routine and global of vok.h, and the reference detector
// library.
#include "symbols.h"

#include <vokdetect.h>

// Makes one table entry, the name's text and the address of what that name is bound to in vokrun.
// Each entry ends in its own comma, so entries are simply listed one after another.
#define S(name) {#name, reinterpret_cast<void *>(&name)},

// The static array is built once and lives for the process. build_parser walks it up to the entry
// with a null name and adds each one under its own name.
const RuntimeSymbol *runtime_symbols() {
    static const RuntimeSymbol symbols[] = {
        S(new_list_size) S(new_list) S(list_copy) S(list_destroy) S(list_append) S(list_prepend)
        S(list_concat) S(list_at) S(list_count) S(isEmpty) S(list_delete) S(list_fatal) S(new_sym)
        S(new_sym_list) S(new_sym_query) S(new_operation) S(setSymbolList) S(setSymbolParent)
        S(sym_compare) S(sym_destroy) S(sym_dup) S(symbolAt) S(list_prepend_sym) S(list_append_sym)
        S(gen_list) S(gen_list_inverse) S(nameAlias) S(isAlias) S(sym_print) S(bound_print)
        S(pivot_print) S(sym_dump) S(sym_html_row) S(gen_comment) S(nxtValue) S(prvValue)
        S(new_query) S(query_print) S(escstr) S(int2str) S(str2int) S(flt2str) S(str2flt) S(commonBase) S(glue)
        S(indentation) S(putAtomImpl) S(putAtomList) S(emptyPool) S(getAtom) S(syncPool)
        S(consumeAtom) S(vokErrorMsg) S(putWarning) S(putError) S(vokError) S(traceList)
        S(traceIndent) S(untraceIndent) S(traceBegin) S(traceEnd) S(parseCntxt) S(vok_set_stack_limit)
        S(newTree)
        S(expandTree) S(contractTree) S(new_child) S(del_childs) S(rBottom) S(lBottom) S(treeNode)
        S(print_tree) S(path_new) S(path_append) S(path_length) S(path_element) S(path_name)
        S(path_sub) S(path_common_prefix) S(path_match) S(path_walk) S(path_walk_child) S(str2path)
        S(path2str)
        S(debug) S(indent) S(tokenPool)
        {nullptr, nullptr}};
    return symbols;
}

// build_parser adds each of these under a vokrun_ prefix, not its own name. The glue's weak
// forwarders call the prefixed names, so a detector source's own definition of the plain name
// takes precedence.
const RuntimeSymbol *detector_library_symbols() {
    static const RuntimeSymbol symbols[] = {
        S(newCursor) S(leftMove) S(cursorStep) S(writeTreeKel) S(generateKel)
        {nullptr, nullptr}};
    return symbols;
}
