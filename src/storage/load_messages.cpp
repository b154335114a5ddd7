// The texts of opening a measured load.
#include "storage/load_messages.h"

namespace storage {

namespace {

using rf::TouchstoneError;

constexpr LoadTexts kEnglish{"Touchstone file:", "File not found", " points"};
constexpr LoadTexts kItalian{"File Touchstone:", "File non trovato", " punti"};

// The groups a user can act on: one line each, English then Italian.
struct ErrorText {
  const char* english;
  const char* italian;
};
constexpr ErrorText kNotTouchstone{"Not Touchstone", "Non Touchstone"};
constexpr ErrorText kNoData{"No data in file", "File senza dati"};
constexpr ErrorText kNotIncreasing{"Freq. not rising", "Freq. non crescenti"};
constexpr ErrorText kMissingValue{"A value is missing", "Manca un valore"};
constexpr ErrorText kPortCount{"Needs 1 or 2 ports", "Servono 1 o 2 porte"};
constexpr ErrorText kNotFinite{"Value not finite", "Valore non finito"};
constexpr ErrorText kTooLarge{"File too large", "File troppo grande"};

const ErrorText& errorText(TouchstoneError error) {
  switch (error) {
    case TouchstoneError::Empty: return kNoData;
    case TouchstoneError::TooLarge:
    case TouchstoneError::TooManyPoints: return kTooLarge;
    case TouchstoneError::PortCount: return kPortCount;
    case TouchstoneError::NotFinite: return kNotFinite;
    case TouchstoneError::NegativeFrequency:
    case TouchstoneError::FrequenciesNotIncreasing: return kNotIncreasing;
    case TouchstoneError::MissingValue:
    case TouchstoneError::FrequencyCountMismatch: return kMissingValue;
    case TouchstoneError::None:
    case TouchstoneError::NotTouchstone:
    case TouchstoneError::BadOptionLine:
    case TouchstoneError::UnsupportedParameter:
    case TouchstoneError::BadKeyword:
    case TouchstoneError::MissingKeyword:
    case TouchstoneError::BadReference: break;
  }
  return kNotTouchstone;
}

}  // namespace

const LoadTexts& loadTexts(const std::string& language) { return language == "I" ? kItalian : kEnglish; }

const char* loadErrorText(const std::string& language, rf::TouchstoneError error) {
  const ErrorText& text = errorText(error);
  return language == "I" ? text.italian : text.english;
}

}  // namespace storage
