#include "Pelmart.h"

void TForm1::BitBtn3Click(TObject *) {}
void TForm1::Btn1Click(TObject *) {}
void TForm1::Btn2Click(TObject *) {}
void TForm1::Btn3Click(TObject *) {}
void TForm1::Btn4Click(TObject *) {}
void TForm1::Timer1Timer(TObject *) {}
void TForm1::Label8Click(TObject *) {}
