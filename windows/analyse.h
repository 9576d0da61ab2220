#pragma once

class CDependTable;

// Reads the table's cells into the list of influences and shows a new graph
// window; the subject is the table window, or null when none is open.
void OnAnalyse(CDependTable* subject);
