// The two-language message catalogue: 32 text slots, filled once when the
// language is chosen. Texts are code page 437 and printed exactly as stored.
#pragma once

#include <string>

namespace shell {

struct Catalogue {
  std::string msgPleaseWait, msgPressKeyContinue, msgTableHeader, msgStatusKeys, msgSwr, msgValueUnits,
      msgReactance, msgLineImpedance, msgSpeedFactor, msgAttenuation, msgStartFormMenu, msgReflectionCoeff,
      msgStartFreq, msgStopFreq, msgFreqStep, msgPrinterMenu, msgPrintSizeMenu, msgPressKeyExit,
      msgErrorBanner, msgTolZ, msgTolC, msgTolL, msgTolLineLength, msgTolLineImpedance, msgEscToQuit,
      msgBufferFull, msgLoadNet, msgSaveNet, msgPointsPerArc, msgFileNotFound, msgConfirm, msgAutotuning;
};

// Fills every slot with the texts of `language` ("I" Italian, "E" English);
// any other text leaves the catalogue as it was.
void installCatalogue(Catalogue& catalogue, const std::string& language);

// The number of slots and their order, for checks that walk all of them.
inline constexpr int kCatalogueSlots = 32;
std::string catalogueSlotName(int index);  // 0-based
const std::string& catalogueSlot(const Catalogue& catalogue, int index);

}  // namespace shell
