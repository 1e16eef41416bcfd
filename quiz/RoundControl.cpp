#include "Pelmart.h"

void TForm1::NextQuestion() {}
void TForm1::DisableChoices() {}
