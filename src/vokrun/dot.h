// A parse tree as a Graphviz DOT graph.
#pragma once
#include <vok.h>

#include <cstdio>

// Writes the tree under `t` as a directed graph: rule nodes (NONTERM) as
// boxes with their names, every other node as an ellipse with its name and,
// on a second line, its value in double quotes; children left to right in
// their order.  Any depth is written (no recursion).
void write_dot(FILE *o, tree *t);
