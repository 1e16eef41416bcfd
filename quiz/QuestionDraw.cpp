#include "Pelmart.h"

void TForm1::SetQuestion() {}
