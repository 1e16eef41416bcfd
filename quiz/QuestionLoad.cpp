#include "Pelmart.h"

void TForm1::BitBtn1Click(TObject *) {}
