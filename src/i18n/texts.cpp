/*
 * Builds the catalogue array from the same row list as the named texts, so its order is the
 * header's. Both lookups fall back to the English whenever the language yields empty text.
 */
#include "i18n/texts.h"

#include <iterator>

namespace tr716 {

namespace {
#define TR716_CATALOG_ROW(name, section, number, english) texts::name,
constexpr CatalogText kCatalog[] = {TR716_CATALOG_TEXTS(TR716_CATALOG_ROW)};
#undef TR716_CATALOG_ROW
}  // namespace

std::span<const CatalogText> CatalogTexts() { return kCatalog; }

std::string LangText(const LanguageState& lang, const CatalogText& text) {
  std::string s = lang.LangText(std::string(text.section), text.Key());
  return s.empty() ? std::string(text.english) : s;
}

std::string LangText(const TextLookup& lookup, const CatalogText& text) {
  // Only "OTHER" texts are looked up by number; any other section gets its English here.
  std::string s = lookup && text.section == "OTHER" ? lookup(text.number) : std::string();
  return s.empty() ? std::string(text.english) : s;
}

TextLookup LookupOf(const LanguageState& lang) {
  return [&lang](int number) { return lang.LangText(number); };
}

}  // namespace tr716
