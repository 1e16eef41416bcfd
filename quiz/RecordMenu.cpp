#include "Pelmart.h"

void TForm1::N6Click(TObject *) {}
void TForm1::Record1Click(TObject *) {}
