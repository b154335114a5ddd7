// The catalogue texts of both languages, in the order the slots are filled.
#include "state/catalogue.h"

#include <array>

namespace shell {

namespace {

struct SlotTexts {
  const char* name;
  std::string Catalogue::*slot;
  const char* italian;
  const char* english;
};

const std::array<SlotTexts, kCatalogueSlots> kSlots = {{
    {"msgPleaseWait", &Catalogue::msgPleaseWait, "                     prego attendere             ", "                       please wait               "},
    {"msgPressKeyContinue", &Catalogue::msgPressKeyContinue, "            premere un tasto per continuare", "                  press a key to continue  "},
    {"msgTableHeader", &Catalogue::msgTableHeader, "Tipo Val Conn Key Sel", "Type Val Conn Key Sel"},
    {"msgStatusKeys", &Catalogue::msgStatusKeys, "q=quit r=new ?=help", "q=quit r=new ?=help"},
    {"msgSwr", &Catalogue::msgSwr, "ROS= ", "SWR= "},
    {"msgValueUnits", &Catalogue::msgValueUnits, "Valore (ohm-uH-pF-m)", "Value  (ohm-uH-pF-m)"},
    {"msgReactance", &Catalogue::msgReactance, "reattanza X (ohm)", "reactance X (ohm)"},
    {"msgLineImpedance", &Catalogue::msgLineImpedance, "Imp. di linea (ohm)", "Line impedance (ohm)"},
    {"msgSpeedFactor", &Catalogue::msgSpeedFactor, "Fattore di velocit\x85", "    Speed factor   "},
    {"msgAttenuation", &Catalogue::msgAttenuation, "Fat. perdita (dB/m)", "Attenuation  (dB/m)"},
    {"msgStartFormMenu", &Catalogue::msgStartFormMenu, "A)mm. I)mp. C).d.r.", "A)mm. I)mp. C).o.r."},
    {"msgReflectionCoeff", &Catalogue::msgReflectionCoeff, "Coeff. di rifless.", "Coefficient of ref"},
    {"msgStartFreq", &Catalogue::msgStartFreq, "f iniziale in MHz", "start freq. (MHz)"},
    {"msgStopFreq", &Catalogue::msgStopFreq, "f  finale  in MHz", "stop  freq. (MHz)"},
    {"msgFreqStep", &Catalogue::msgFreqStep, "incremento in MHz", "freq. step  (MHz)"},
    {"msgPrinterMenu", &Catalogue::msgPrinterMenu, "E)pson o H)p laser", "E)pson / H)p laser"},
    {"msgPrintSizeMenu", &Catalogue::msgPrintSizeMenu, "G)rande o P)iccola", "G) big or P) small"},
    {"msgPressKeyExit", &Catalogue::msgPressKeyExit, "premere un tasto per uscire ", "     press a key to exit"},
    {"msgErrorBanner", &Catalogue::msgErrorBanner, "        *******       E R R O R E       *******        ", "        *******        E R R O R       *******        "},
    {"msgTolZ", &Catalogue::msgTolZ, "  Tolleranza su Z  ", "  Tolerance of Z   "},
    {"msgTolC", &Catalogue::msgTolC, "  Tolleranza su C  ", "  Tolerance of C   "},
    {"msgTolL", &Catalogue::msgTolL, "  Tolleranza su L  ", "  Tolerance of L   "},
    {"msgTolLineLength", &Catalogue::msgTolLineLength, "  Toll.lunghezza T ", "  Tol. lenght of T "},
    {"msgTolLineImpedance", &Catalogue::msgTolLineImpedance, "  Toll.impedenza T ", "Tol. impedance of T"},
    {"msgEscToQuit", &Catalogue::msgEscToQuit, " <ESC> per uscire  ", "press <ESC> to quit"},
    {"msgBufferFull", &Catalogue::msgBufferFull, "   Buffer pieno    ", "    Buffer full    "},
    {"msgLoadNet", &Catalogue::msgLoadNet, "Leggi rete da disco", "Load net from disk "},
    {"msgSaveNet", &Catalogue::msgSaveNet, "Salva rete su disco", "Save net on def-disk"},
    {"msgPointsPerArc", &Catalogue::msgPointsPerArc, "Impostazione di Ppa", "  Points per arc   "},
    {"msgFileNotFound", &Catalogue::msgFileNotFound, " File non trovato  ", "  File not found   "},
    {"msgConfirm", &Catalogue::msgConfirm, "<Y> per confermare ", "Press <Y> to confirm"},
    {"msgAutotuning", &Catalogue::msgAutotuning, "  Autoregolazione  ", "    Autotuning     "},
}};

}  // namespace

void installCatalogue(Catalogue& catalogue, const std::string& language) {
  if (language != "I" && language != "E") return;
  for (const SlotTexts& s : kSlots) catalogue.*(s.slot) = language == "I" ? s.italian : s.english;
}

std::string catalogueSlotName(int index) { return kSlots.at(index).name; }

const std::string& catalogueSlot(const Catalogue& catalogue, int index) { return catalogue.*(kSlots.at(index).slot); }

}  // namespace shell
