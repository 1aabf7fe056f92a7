/*
 * vokdetect.h - the reference detector library of the Vok runtime.
 *
 * A generated parser calls three routines that a detector library supplies:
 * newCursor, leftMove and generateKel (declared in vok.h).  This library
 * defines them; a program links it with -lvokdetect -lvok (through the C++
 * driver, c++) and adds its own detector routines: one "<name>Detector"
 * per detector and one "<name>WhiteboxDetector" per whitebox of its
 * grammar.  Valid C89 (gnu89) and C++; every name has C linkage.
 */
#ifndef VOKDETECT_H
#define VOKDETECT_H

#include <vok.h>

#ifdef __cplusplus
extern "C" {
#endif

/*
 * newCursor(pt, move, name): a new cursor anchored at the node pt, or
 * FAILED (0) when pt is null or no memory can be had.  On success:
 *   _top     the root of pt's tree (pt followed up its _parent links);
 *   _anchor  pt;
 *   _path    a new path of one step named name, range 1 to 1;
 *   _px      a private copy of name ("var" when name is null);
 *   idx      the number of children pt has at the call: the cursor stands
 *            just right of everything built under pt so far;
 *   _move    move.
 * The cursor belongs to the caller; nothing in this library frees it.
 */
cursor *newCursor(tree *pt, int (*move)(), str name);

/*
 * leftMove(): the step of a cursor that moves leftwards, from the children
 * built later to those built earlier: always -1.
 */
int leftMove();

/*
 * cursorStep(c): moves c by the step its _move function returns and gives
 * the anchor's child at the new position.  A move that leaves the children
 * (of any size: the position never overflows) ends the walk: the result is
 * null, c->idx becomes -2, and every later step gives null too.  A cursor
 * made with leftMove visits the anchor's children from the last one built
 * before the cursor was made back to the first.
 */
symbol *cursorStep(cursor *c);

/*
 * writeTreeKel(o, t): writes on o the KEL statements that load the parse
 * tree t into the kernel's two-column tables, one table per grammar edge:
 *   - every inner (NONTERM) node gets an object number: t itself 0, the
 *     others 1, 2, ... in preorder (parents before children, children in
 *     order);
 *   - the table of the edge from a node named p to a child named c is
 *     named p_c; it is created, right before its first row, with
 *       p_c := new(oid, oid);   when that first row's child is inner
 *       p_c := new(oid, str);   when it is a leaf (a consumed token)
 *   - every child of every inner node below t adds one row to its edge's
 *     table, parents in preorder, children in order:
 *       insert(p_c, oid(P), oid(C));      for an inner child C
 *       insert(p_c, oid(P), str("v"));    for a leaf with the value v,
 *     where a double quote or a backslash in v is preceded by a backslash.
 * The edges from t itself are not written: t is the parse's root node,
 * which stands for no grammar symbol.  Nothing is written when o or t is
 * null.  Any depth of tree is handled.
 */
void writeTreeKel(FILE *o, tree *t);

/*
 * generateKel(o, t): called by a generated parser once, after a successful
 * parse, with the standard output and the root of the parse tree; it is
 * writeTreeKel(o, t).  It is kept in an object of its own: a program that
 * defines its own generateKel (to keep or print the tree, say) links
 * without this one and may still call writeTreeKel.
 */
void generateKel(FILE *o, tree *t);

#ifdef __cplusplus
}
#endif

#endif /* VOKDETECT_H */
