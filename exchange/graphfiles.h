#pragma once

#include "analysis/layout.h"
#include "exchange/dependencytable.h"
#include "exchange/graphfacts.h"

#include <QByteArray>

#include <vector>

// The graph of influences for graph tools: a vertex per problem, an arc from
// each problem to each one it influences, root problems (the graph window's
// test) marked, and the vertices where the positions put them when there is
// one per problem (none are written otherwise). UTF-8, lines ending in
// CR LF; the same graph always gives the same bytes. going, when given, is
// asked before each vertex and each thousand arcs (see CGraphSteps); when it
// says stop, the result is a null QByteArray.

// GraphML for yEd, Gephi and networkx: node n<k> carries the data keys
// label (the problem text), number, influences, influencedBy (the arcs out
// and in), root (boolean) and, when placed, x and y as given; yEd's own
// graphics key draws the vertex as the graph window does, the number inside,
// the text below, at the same place.
QByteArray WriteGraphMl(const CDependencyTable& table, const std::vector<CPoint>& positions,
                        const CGraphSteps::Going& going = {});

// DOT for Graphviz: a digraph whose node k is labelled with the problem
// text, escaped so that Graphviz shows it as typed (a long one in pieces
// joined by +); root problems and their arcs red; when placed, pos="x,-y!"
// (Graphviz counts y upwards), which neato -n draws as the window does.
QByteArray WriteDot(const CDependencyTable& table, const std::vector<CPoint>& positions,
                    const CGraphSteps::Going& going = {});
