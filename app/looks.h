#pragma once

class QMainWindow;

// Gives the whole main window the look with the given identifier (210..218);
// any other value keeps the Office 2007 look in its current style.
void ApplyLook(QMainWindow& frame, int look);
