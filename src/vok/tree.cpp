// Placeholder definitions: this module is not written yet.
#include <vok.h>


extern "C" tree * newTree(str) { return 0; }
extern "C" tree * expandTree(tree *, str) { return 0; }
extern "C" tree * contractTree(tree *, tree *) { return 0; }
extern "C" void new_child(tree *, symbol *) {}
extern "C" void del_childs(tree *) {}
extern "C" tree * rBottom(tree *) { return 0; }
extern "C" tree * lBottom(tree *) { return 0; }
extern "C" int treeNode(tree *) { return 0; }
extern "C" void print_tree(FILE *, tree *) {}
