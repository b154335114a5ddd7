// The message catalogue: both languages fill every slot with its text.
#include "shell/catalogue.h"

#include <gtest/gtest.h>

namespace {

// Each language goes into its own catalogue and each slot is compared by index, so both arrays
// must follow the slot order. A slot added in the middle shifts all later numbers in both. The
// lengths include the padding blanks: slot 4 is "ROS= " or "SWR= ", 5 characters with the blank at
// its end.
TEST(Catalogue, SlotLengthsInBothLanguages) {
  // Lengths in characters; the Italian "velocita" holds one code page 437 byte.
  const int italian[] = {49, 43, 21, 19, 5, 20, 17, 19, 19, 19, 19, 18, 17, 17, 17, 18,
                         18, 28, 55, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19};
  // The languages need not agree in length: slot 7 is "Imp. di linea (ohm)" with 19 characters in
  // Italian and "Line impedance (ohm)" with 20 here. The loop below runs to kCatalogueSlots and
  // indexes both arrays unchecked, so each needs an entry for every slot.
  const int english[] = {49, 43, 21, 19, 5, 20, 17, 20, 19, 19, 19, 18, 17, 17, 17, 18,
                         18, 24, 54, 19, 19, 19, 19, 19, 19, 19, 19, 20, 19, 19, 20, 19};
  shell::Catalogue it, en;
  shell::installCatalogue(it, "I");
  shell::installCatalogue(en, "E");
  for (int i = 0; i < shell::kCatalogueSlots; ++i) {
    // The slot name in the message tells which text failed, as the bare number would not.
    EXPECT_EQ(static_cast<int>(shell::catalogueSlot(it, i).size()), italian[i]) << shell::catalogueSlotName(i);
    EXPECT_EQ(static_cast<int>(shell::catalogueSlot(en, i).size()), english[i]) << shell::catalogueSlotName(i);
  }
}

TEST(Catalogue, TextsAsShown) {
  shell::Catalogue it, en;
  shell::installCatalogue(it, "I");
  shell::installCatalogue(en, "E");
  EXPECT_EQ(en.msgTableHeader, "Type Val Conn Key Sel");
  EXPECT_EQ(it.msgTableHeader, "Tipo Val Conn Key Sel");
  EXPECT_EQ(en.msgStatusKeys, it.msgStatusKeys);
  EXPECT_EQ(it.msgSpeedFactor, "Fattore di velocit\x85");
  EXPECT_EQ(en.msgConfirm, "Press <Y> to confirm");
  EXPECT_EQ(it.msgConfirm, "<Y> per confermare ");
  EXPECT_EQ(en.msgLoadNet, "Load net from disk ");
  EXPECT_EQ(it.msgFileNotFound, " File non trovato  ");
  EXPECT_EQ(en.msgSwr, "SWR= ");
  EXPECT_EQ(it.msgSwr, "ROS= ");
}

// Only the exact codes "I" and "E" are used elsewhere in these tests to fill a catalogue; here a
// lower-case "e" and an unknown "x" must leave it as it was, whether it is still empty or already
// filled.
TEST(Catalogue, OtherLanguageTextsChangeNothing) {
  shell::Catalogue c;
  shell::installCatalogue(c, "e");
  EXPECT_TRUE(c.msgTableHeader.empty());
  shell::installCatalogue(c, "E");
  // Run on a filled catalogue on purpose: an unknown code must not clear the English texts that
  // the line before installed.
  shell::installCatalogue(c, "x");
  EXPECT_EQ(c.msgTableHeader, "Type Val Conn Key Sel");
}

}  // namespace
