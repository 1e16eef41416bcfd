#include "Pelmart.h"

void TForm1::SetQuestion() {}
void TForm1::RequireFourPairs() const {}
