#include "Pelmart.h"

void TForm1::N101Click(TObject *) {}
void TForm1::N201Click(TObject *) {}
void TForm1::N301Click(TObject *) {}
void TForm1::N401Click(TObject *) {}
void TForm1::N501Click(TObject *) {}
void TForm1::N2001Click(TObject *) {}
void TForm1::All1Click(TObject *) {}
void TForm1::BitBtn4Click(TObject *) {}
void TForm1::N1Click(TObject *) {}
void TForm1::N2Click(TObject *) {}
void TForm1::N3Click(TObject *) {}
void TForm1::N4Click(TObject *) {}
void TForm1::tuzukiClick(TObject *) {}
void TForm1::Help1Click(TObject *) {}
void TForm1::About2Click(TObject *) {}
