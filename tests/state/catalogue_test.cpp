// The message catalogue: both languages fill every slot with its text.
#include "state/catalogue.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

TEST(Catalogue, SlotLengthsInBothLanguages) {
  // Lengths in characters; the Italian "velocita" holds one code page 437 byte.
  const int italian[] = {49, 43, 21, 19, 5, 20, 17, 19, 19, 19, 19, 18, 17, 17, 17, 18,
                         18, 28, 55, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19};
  const int english[] = {49, 43, 21, 19, 5, 20, 17, 20, 19, 19, 19, 18, 17, 17, 17, 18,
                         18, 24, 54, 19, 19, 19, 19, 19, 19, 19, 19, 20, 19, 19, 20, 19};
  shell::Catalogue it, en;
  shell::installCatalogue(it, "I");
  shell::installCatalogue(en, "E");
  for (int i = 0; i < shell::kCatalogueSlots; ++i) {
    EXPECT_EQ(static_cast<int>(shell::catalogueSlot(it, i).size()), italian[i]) << shell::catalogueSlotName(i);
    EXPECT_EQ(static_cast<int>(shell::catalogueSlot(en, i).size()), english[i]) << shell::catalogueSlotName(i);
  }
}

// Every slot in both languages, character for character, in the order the
// slots are filled.
TEST(Catalogue, EveryTextInBothLanguages) {
  struct Texts {
    const char* slot;
    std::string italian, english;
  };
  const Texts texts[] = {
      {"msgPleaseWait", "                     prego attendere             ", "                       please wait               "},
      {"msgPressKeyContinue", "            premere un tasto per continuare", "                  press a key to continue  "},
      {"msgTableHeader", "Tipo Val Conn Key Sel", "Type Val Conn Key Sel"},
      {"msgStatusKeys", "q=quit r=new ?=help", "q=quit r=new ?=help"},
      {"msgSwr", "ROS= ", "SWR= "},
      {"msgValueUnits", "Valore (ohm-uH-pF-m)", "Value  (ohm-uH-pF-m)"},
      {"msgReactance", "reattanza X (ohm)", "reactance X (ohm)"},
      {"msgLineImpedance", "Imp. di linea (ohm)", "Line impedance (ohm)"},
      {"msgSpeedFactor", "Fattore di velocit\x85", "    Speed factor   "},
      {"msgAttenuation", "Fat. perdita (dB/m)", "Attenuation  (dB/m)"},
      {"msgStartFormMenu", "A)mm. I)mp. C).d.r.", "A)mm. I)mp. C).o.r."},
      {"msgReflectionCoeff", "Coeff. di rifless.", "Coefficient of ref"},
      {"msgStartFreq", "f iniziale in MHz", "start freq. (MHz)"},
      {"msgStopFreq", "f  finale  in MHz", "stop  freq. (MHz)"},
      {"msgFreqStep", "incremento in MHz", "freq. step  (MHz)"},
      {"msgPrinterMenu", "E)pson o H)p laser", "E)pson / H)p laser"},
      {"msgPrintSizeMenu", "G)rande o P)iccola", "G) big or P) small"},
      {"msgPressKeyExit", "premere un tasto per uscire ", "     press a key to exit"},
      {"msgErrorBanner", "        *******       E R R O R E       *******        ", "        *******        E R R O R       *******        "},
      {"msgTolZ", "  Tolleranza su Z  ", "  Tolerance of Z   "},
      {"msgTolC", "  Tolleranza su C  ", "  Tolerance of C   "},
      {"msgTolL", "  Tolleranza su L  ", "  Tolerance of L   "},
      {"msgTolLineLength", "  Toll.lunghezza T ", "  Tol. lenght of T "},
      {"msgTolLineImpedance", "  Toll.impedenza T ", "Tol. impedance of T"},
      {"msgEscToQuit", " <ESC> per uscire  ", "press <ESC> to quit"},
      {"msgBufferFull", "   Buffer pieno    ", "    Buffer full    "},
      {"msgLoadNet", "Leggi rete da disco", "Load net from disk "},
      {"msgSaveNet", "Salva rete su disco", "Save net on def-disk"},
      {"msgPointsPerArc", "Impostazione di Ppa", "  Points per arc   "},
      {"msgFileNotFound", " File non trovato  ", "  File not found   "},
      {"msgConfirm", "<Y> per confermare ", "Press <Y> to confirm"},
      {"msgAutotuning", "  Autoregolazione  ", "    Autotuning     "},
  };
  static_assert(std::size(texts) == shell::kCatalogueSlots);
  shell::Catalogue it, en;
  shell::installCatalogue(it, "I");
  shell::installCatalogue(en, "E");
  for (int i = 0; i < shell::kCatalogueSlots; ++i) {
    EXPECT_EQ(shell::catalogueSlotName(i), texts[i].slot);
    EXPECT_EQ(shell::catalogueSlot(it, i), texts[i].italian) << texts[i].slot;
    EXPECT_EQ(shell::catalogueSlot(en, i), texts[i].english) << texts[i].slot;
  }
  EXPECT_EQ(it.msgSwr, "ROS= ");  // the named fields are the slots
  EXPECT_EQ(en.msgConfirm, "Press <Y> to confirm");
}

TEST(Catalogue, OtherLanguageTextsChangeNothing) {
  shell::Catalogue c;
  shell::installCatalogue(c, "e");
  EXPECT_TRUE(c.msgTableHeader.empty());
  shell::installCatalogue(c, "E");
  shell::installCatalogue(c, "x");
  EXPECT_EQ(c.msgTableHeader, "Type Val Conn Key Sel");
}

}  // namespace
