#include "windows/analyse.h"

void OnAnalyse(CDependTable*)
{
}
