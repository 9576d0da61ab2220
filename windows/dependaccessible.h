#pragma once

// Makes the dependency table's drawn cells known to screen readers: each
// drop-down cell a combo box of its own, made when a screen reader asks.
void InstallDependAccessibility();
