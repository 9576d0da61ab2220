#pragma once

#include "field/problemfield.h"

// Where a graph's vertices stand from the moment it is made: its first
// placement, made by the analysis and not by a paint, so that what a file,
// a print or an undo step holds never waits for the graph window.
//
// The problems an earlier graph showed keep their places there, and their
// first places with them. When none does, problem k takes the k-th place of
// the sequence started afresh, so the same field always gives the same
// picture. Otherwise a problem without a place takes the place its identity
// numbers in that sequence: identities are never given twice, so it lands
// where none of the problems that stayed was first put.
//
// clientHeight: the height of the graph window's client area; the band the
// places are drawn from follows it.
void PlaceGraph(CProblemField::Graph& graph, const CProblemField::Graph* earlier, int clientHeight);

// The vertices of an opened graph that its file gave no place, placed as
// above; every other place stays.
void PlaceUnplaced(CProblemField& field, int clientHeight);
