#pragma once

#include "exchange/xlsxtable.h"
#include "field/problemfield.h"

#include <vector>

// The sheets a group field's workbook has after the table's: one per
// participant with their own picks, then the agreement's figures as the
// window «Согласованность» shows them. None for one person's field.
std::vector<CXlsxSheet> GroupSheets(const CProblemField& field);
