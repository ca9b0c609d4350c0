// Tests of the dialect catalogue: the telling rows, the counts, the facts the matcher relies on,
// every keyword as the matcher finds it, lookups by code, the keyword operations and the printed
// JSON text.
#include "dialects/dialect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dialects/dialects_builtin.h"
#include "messages/record.h"
#include "parser/matcher.h"

namespace solvard {
namespace {

// The eleven kinds in the order of the rows below.
constexpr std::array<std::string_view, 11> kKinds = {
    "feature", "rule", "background", "scenario", "scenarioOutline", "examples", "given",
    "when",    "then", "and",        "but"};
// The first six kinds are titles, written with a colon after the keyword. The five from "given" on
// are the step kinds, so loops over step lists start at this index.
constexpr size_t kTitleKindCount = 6;
// The space is part of the keyword, and comparisons with list entries are exact.
constexpr std::string_view kStar = "* ";

struct CatalogueRow {
  std::string_view code;
  std::string_view name;
  std::string_view native;
  // The sum of the sizes of the eleven lists, with repeated texts counted each time. For "en" that
  // is 3+1+1+2+2+2 for the titles and five times 2 for the steps, 21 in all.
  size_t entries;
};

// Every dialect with the number of entries in its eleven lists, in ascending byte order of code.
const std::vector<CatalogueRow> kCatalogueRows = {
    {"af", "Afrikaans", "Afrikaans", 19},
    {"am", "Armenian", "հայերեն", 19},
    {"an", "Aragonese", "Aragonés", 23},
    {"ar", "Arabic", "العربية", 19},
    {"ast", "Asturian", "asturianu", 21},
    {"az", "Azerbaijani", "Azərbaycanca", 22},
    {"bg", "Bulgarian", "български", 17},
    {"bm", "Malay", "Bahasa Melayu", 24},
    {"bs", "Bosnian", "Bosanski", 20},
    {"ca", "Catalan", "català", 23},
    {"cs", "Czech", "Česky", 21},
    {"cy-GB", "Welsh", "Cymraeg", 17},
    {"da", "Danish", "dansk", 17},
    {"de", "German", "Deutsch", 25},
    {"el", "Greek", "Ελληνικά", 20},
    {"em", "Emoji", "😀", 17},
    {"en", "English", "English", 21},
    {"en-Scouse", "Scouse", "Scouse", 19},
    {"en-au", "Australian", "Australian", 16},
    {"en-lol", "LOLCAT", "LOLCAT", 16},
    {"en-old", "Old English", "Englisc", 31},
    {"en-pirate", "Pirate", "Pirate", 16},
    {"eo", "Esperanto", "Esperanto", 21},
    {"es", "Spanish", "español", 21},
    {"et", "Estonian", "eesti keel", 18},
    {"fa", "Persian", "فارسی", 17},
    {"fi", "Finnish", "suomi", 16},
    {"fr", "French", "français", 40},
    {"ga", "Irish", "Gaeilge", 23},
    {"gj", "Gujarati", "ગુજરાતી", 20},
    {"gl", "Galician", "galego", 22},
    {"he", "Hebrew", "עברית", 18},
    {"hi", "Hindi", "हिंदी", 23},
    {"hr", "Croatian", "hrvatski", 25},
    {"ht", "Creole", "kreyòl", 30},
    {"hu", "Hungarian", "magyar", 20},
    {"id", "Indonesian", "Bahasa Indonesia", 16},
    {"is", "Icelandic", "Íslenska", 18},
    {"it", "Italian", "italiano", 20},
    {"ja", "Japanese", "日本語", 23},
    {"jv", "Javanese", "Basa Jawa", 22},
    {"ka", "Georgian", "ქართველი", 17},
    {"kn", "Kannada", "ಕನ್ನಡ", 17},
    {"ko", "Korean", "한국어", 19},
    {"lt", "Lithuanian", "lietuvių kalba", 19},
    {"lu", "Luxemburgish", "Lëtzebuergesch", 19},
    {"lv", "Latvian", "latviešu", 20},
    {"mk-Cyrl", "Macedonian", "Македонски", 25},
    {"mk-Latn", "Macedonian (Latin)", "Makedonski (Latinica)", 24},
    {"mn", "Mongolian", "монгол", 21},
    {"nl", "Dutch", "Nederlands", 19},
    {"no", "Norwegian", "norsk", 18},
    {"pa", "Panjabi", "ਪੰਜਾਬੀ", 21},
    {"pl", "Polish", "polski", 26},
    {"pt", "Portuguese", "português", 32},
    {"ro", "Romanian", "română", 28},
    {"ru", "Russian", "русский", 30},
    {"sk", "Slovak", "Slovensky", 27},
    {"sl", "Slovenian", "Slovenski", 35},
    {"sr-Cyrl", "Serbian", "Српски", 28},
    {"sr-Latn", "Serbian (Latin)", "Srpski (Latinica)", 28},
    {"sv", "Swedish", "Svenska", 17},
    {"ta", "Tamil", "தமிழ்", 23},
    {"th", "Thai", "ไทย", 20},
    {"tl", "Telugu", "తెలుగు", 17},
    {"tlh", "Klingon", "tlhIngan", 24},
    {"tr", "Turkish", "Türkçe", 18},
    {"tt", "Tatar", "Татарча", 20},
    {"uk", "Ukrainian", "Українська", 24},
    {"ur", "Urdu", "اردو", 21},
    {"uz", "Uzbek", "Узбекча", 18},
    {"vi", "Vietnamese", "Tiếng Việt", 19},
    {"zh-CN", "Chinese simplified", "简体中文", 22},
    {"zh-TW", "Chinese traditional", "繁體中文", 22},
};

struct TellingRow {
  std::string_view code;
  std::string_view name;
  std::string_view native;
  // The outer vector follows the order of kKinds, since TellingRowsAreExact pairs the two by
  // index; each inner vector is one list in its stored order.
  std::vector<std::vector<std::string_view>> keywords;
};

// The dialects whose lists are fixed entry for entry.
const std::vector<TellingRow> kTellingRows = {
    {"en",
     "English",
     "English",
     {{"Feature", "Business Need", "Ability"},
      {"Rule"},
      {"Background"},
      {"Example", "Scenario"},
      {"Scenario Outline", "Scenario Template"},
      {"Examples", "Scenarios"},
      {"* ", "Given "},
      {"* ", "When "},
      {"* ", "Then "},
      {"* ", "And "},
      {"* ", "But "}}},
    {"de",
     "German",
     "Deutsch",
     {{"Funktionalität", "Funktion"},
      {"Rule", "Regel"},
      {"Grundlage", "Hintergrund", "Voraussetzungen", "Vorbedingungen"},
      {"Beispiel", "Szenario"},
      {"Szenariogrundriss", "Szenarien"},
      {"Beispiele"},
      {"* ", "Angenommen ", "Gegeben sei ", "Gegeben seien "},
      {"* ", "Wenn "},
      {"* ", "Dann "},
      {"* ", "Und "},
      {"* ", "Aber "}}},
    {"em",
     "Emoji",
     "😀",
     {{"📚"},
      {"Rule"},
      {"💤"},
      {"🌱", "📕"},
      {"📖"},
      {"📓"},
      {"* ", "😐"},
      {"* ", "🎬"},
      {"* ", "🙏"},
      {"* ", "😂"},
      {"* ", "😔"}}},
    {"en-old",
     "Old English",
     "Englisc",
     {{"Hwaet", "Hwæt"},
      {"Rule"},
      {"Aer", "Ær"},
      {"Swa"},
      {"Swa hwaer swa", "Swa hwær swa"},
      {"Se the", "Se þe", "Se ðe"},
      {"* ", "Thurh ", "Þurh ", "Ðurh "},
      {"* ", "Tha ", "Þa ", "Ða "},
      {"* ", "Tha ", "Þa ", "Ða ", "Tha the ", "Þa þe ", "Ða ðe "},
      {"* ", "Ond ", "7 "},
      {"* ", "Ac "}}},
    {"es",
     "Spanish",
     "español",
     {{"Característica"},
      {"Regla"},
      {"Antecedentes"},
      {"Ejemplo", "Escenario"},
      {"Esquema del escenario"},
      {"Ejemplos"},
      {"* ", "Dado ", "Dada ", "Dados ", "Dadas "},
      {"* ", "Cuando "},
      {"* ", "Entonces "},
      {"* ", "Y ", "E "},
      {"* ", "Pero "}}},
    {"fr",
     "French",
     "français",
     {{"Fonctionnalité"},
      {"Règle"},
      {"Contexte"},
      {"Exemple", "Scénario"},
      {"Plan du scénario", "Plan du Scénario"},
      {"Exemples"},
      {"* ", "Soit ", "Sachant que ", "Sachant qu'", "Sachant ", "Etant donné que ",
       "Etant donné qu'", "Etant donné ", "Etant donnée ", "Etant donnés ", "Etant données ",
       "Étant donné que ", "Étant donné qu'", "Étant donné ", "Étant donnée ", "Étant donnés ",
       "Étant données "},
      {"* ", "Quand ", "Lorsque ", "Lorsqu'"},
      {"* ", "Alors ", "Donc "},
      {"* ", "Et que ", "Et qu'", "Et "},
      {"* ", "Mais que ", "Mais qu'", "Mais "}}},
    {"ga",
     "Irish",
     "Gaeilge",
     {{"Gné"},
      {"Rule"},
      {"Cúlra"},
      {"Sampla", "Cás"},
      {"Cás Achomair"},
      {"Samplaí"},
      {"* ", "Cuir i gcás go", "Cuir i gcás nach", "Cuir i gcás gur", "Cuir i gcás nár"},
      {"* ", "Nuair a", "Nuair nach", "Nuair ba", "Nuair nár"},
      {"* ", "Ansin"},
      {"* ", "Agus"},
      {"* ", "Ach"}}},
    {"ht",
     "Creole",
     "kreyòl",
     {{"Karakteristik", "Mak", "Fonksyonalite"},
      {"Rule"},
      {"Kontèks", "Istorik"},
      {"Senaryo"},
      {"Plan senaryo", "Plan Senaryo", "Senaryo deskripsyon", "Senaryo Deskripsyon",
       "Dyagram senaryo", "Dyagram Senaryo"},
      {"Egzanp"},
      {"* ", "Sipoze ", "Sipoze ke ", "Sipoze Ke "},
      {"* ", "Lè ", "Le "},
      {"* ", "Lè sa a ", "Le sa a "},
      {"* ", "Ak ", "Epi ", "E "},
      {"* ", "Men "}}},
    {"ja",
     "Japanese",
     "日本語",
     {{"フィーチャ", "機能"},
      {"Rule"},
      {"背景"},
      {"シナリオ"},
      {"シナリオアウトライン", "シナリオテンプレート", "テンプレ", "シナリオテンプレ"},
      {"例", "サンプル"},
      {"* ", "前提"},
      {"* ", "もし"},
      {"* ", "ならば"},
      {"* ", "かつ"},
      {"* ", "しかし", "但し", "ただし"}}},
    {"ka",
     "Georgian",
     "ქართველი",
     {{"თვისება"},
      {"Rule"},
      {"კონტექსტი"},
      {"მაგალითად", "სცენარის"},
      {"სცენარის ნიმუში"},
      {"მაგალითები"},
      {"* ", "მოცემული"},
      {"* ", "როდესაც"},
      {"* ", "მაშინ"},
      {"* ", "და"},
      {"* ",
       "მაგ"
       "\xC2\xAD"
       "რამ"}}},
    {"ko",
     "Korean",
     "한국어",
     {{"기능"},
      {"Rule"},
      {"배경"},
      {"시나리오"},
      {"시나리오 개요"},
      {"예"},
      {"* ", "조건", "먼저"},
      {"* ", "만일", "만약"},
      {"* ", "그러면"},
      {"* ", "그리고"},
      {"* ", "하지만", "단"}}},
    {"no",
     "Norwegian",
     "norsk",
     {{"Egenskap"},
      {"Regel"},
      {"Bakgrunn"},
      {"Eksempel", "Scenario"},
      {"Scenariomal", "Abstrakt Scenario"},
      {"Eksempler"},
      {"* ", "Gitt "},
      {"* ", "Når "},
      {"* ", "Så "},
      {"* ", "Og "},
      {"* ", "Men "}}},
    {"pt",
     "Portuguese",
     "português",
     {{"Funcionalidade", "Característica", "Caracteristica"},
      {"Regra"},
      {"Contexto", "Cenário de Fundo", "Cenario de Fundo", "Fundo"},
      {"Exemplo", "Cenário", "Cenario"},
      {"Esquema do Cenário", "Esquema do Cenario", "Delineação do Cenário",
       "Delineacao do Cenario"},
      {"Exemplos", "Cenários", "Cenarios"},
      {"* ", "Dado ", "Dada ", "Dados ", "Dadas "},
      {"* ", "Quando "},
      {"* ", "Então ", "Entao "},
      {"* ", "E "},
      {"* ", "Mas "}}},
    {"ro",
     "Romanian",
     "română",
     {{"Functionalitate", "Funcționalitate", "Funcţionalitate"},
      {"Rule"},
      {"Context"},
      {"Exemplu", "Scenariu"},
      {"Structura scenariu", "Structură scenariu"},
      {"Exemple"},
      {"* ", "Date fiind ", "Dat fiind ", "Dată fiind", "Dati fiind ", "Dați fiind ",
       "Daţi fiind "},
      {"* ", "Cand ", "Când "},
      {"* ", "Atunci "},
      {"* ", "Si ", "Și ", "Şi "},
      {"* ", "Dar "}}},
    {"sk",
     "Slovak",
     "Slovensky",
     {{"Požiadavka", "Funkcia", "Vlastnosť"},
      {"Rule"},
      {"Pozadie"},
      {"Príklad", "Scenár"},
      {"Náčrt Scenáru", "Náčrt Scenára", "Osnova Scenára"},
      {"Príklady"},
      {"* ", "Pokiaľ ", "Za predpokladu "},
      {"* ", "Keď ", "Ak "},
      {"* ", "Tak ", "Potom "},
      {"* ", "A ", "A tiež ", "A taktiež ", "A zároveň "},
      {"* ", "Ale "}}},
    {"sl",
     "Slovenian",
     "Slovenski",
     {{"Funkcionalnost", "Funkcija", "Možnosti", "Moznosti", "Lastnost", "Značilnost"},
      {"Rule"},
      {"Kontekst", "Osnova", "Ozadje"},
      {"Primer", "Scenarij"},
      {"Struktura scenarija", "Skica", "Koncept", "Oris scenarija", "Osnutek"},
      {"Primeri", "Scenariji"},
      {"Dano ", "Podano ", "Zaradi ", "Privzeto "},
      {"Ko ", "Ce ", "Če ", "Kadar "},
      {"Nato ", "Potem ", "Takrat "},
      {"In ", "Ter "},
      {"Toda ", "Ampak ", "Vendar "}}},
    {"sr-Cyrl",
     "Serbian",
     "Српски",
     {{"Функционалност", "Могућност", "Особина"},
      {"Rule"},
      {"Контекст", "Основа", "Позадина"},
      {"Пример", "Сценарио", "Пример"},
      {"Структура сценарија", "Скица", "Концепт"},
      {"Примери", "Сценарији"},
      {"* ", "За дато ", "За дате ", "За дати "},
      {"* ", "Када ", "Кад "},
      {"* ", "Онда "},
      {"* ", "И "},
      {"* ", "Али "}}},
    {"ta",
     "Tamil",
     "தமிழ்",
     {{"அம்சம்", "வணிக தேவை", "திறன்"},
      {"Rule"},
      {"பின்னணி"},
      {"உதாரணமாக", "காட்சி"},
      {"காட்சி சுருக்கம்", "காட்சி வார்ப்புரு"},
      {"எடுத்துக்காட்டுகள்", "காட்சிகள்", "நிலைமைகளில்"},
      {"* ", "கொடுக்கப்பட்ட "},
      {"* ", "எப்போது "},
      {"* ", "அப்பொழுது "},
      {"* ", "மேலும்  ", "மற்றும் "},
      {"* ", "ஆனால்  "}}},
    {"uz",
     "Uzbek",
     "Узбекча",
     {{"Функционал"},
      {"Rule"},
      {"Тарих"},
      {"Сценарий"},
      {"Сценарий структураси"},
      {"Мисоллар"},
      {"* ", "Агар "},
      {"* ", "Агар "},
      {"* ", "Унда "},
      {"* ", "Ва "},
      {"* ", "Лекин ", "Бирок ", "Аммо "}}},
    {"zh-CN",
     "Chinese simplified",
     "简体中文",
     {{"功能"},
      {"Rule"},
      {"背景"},
      {"场景", "剧本"},
      {"场景大纲", "剧本大纲"},
      {"例子"},
      {"* ", "假如", "假设", "假定"},
      {"* ", "当"},
      {"* ", "那么"},
      {"* ", "而且", "并且", "同时"},
      {"* ", "但是"}}},
    {"zh-TW",
     "Chinese traditional",
     "繁體中文",
     {{"功能"},
      {"Rule"},
      {"背景"},
      {"場景", "劇本"},
      {"場景大綱", "劇本大綱"},
      {"例子"},
      {"* ", "假如", "假設", "假定"},
      {"* ", "當"},
      {"* ", "那麼"},
      {"* ", "而且", "並且", "同時"},
      {"* ", "但是"}}},
};

// Lets the tests use a dialect without a null check. An unknown code is recorded as a failure and
// answered with an empty dialect, so the calling loop goes on to the other rows.
const SolvardDialect& DialectOf(std::string_view code) {
  const SolvardDialect* dialect = SolvardDialectsBuildin().GetDialect(code);
  if (dialect == nullptr) {
    ADD_FAILURE() << "no dialect " << code;
    // Static because a reference to it is returned, and a local object would be gone by then.
    static const SolvardDialect none;
    return none;
  }
  return *dialect;
}

KeywordList ListOf(const SolvardDialect& dialect, std::string_view kind) {
  return dialect.Keywords.Find(kind);
}

// Gives a type that EXPECT_EQ can compare with the expected lists, entry for entry and in order.
std::vector<std::string_view> AsVector(KeywordList list) { return {list.begin(), list.end()}; }

// Compares plain byte ranges, so the result does not depend on the locale and is false for every
// byte of a non-ASCII character.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The text with each ASCII letter in the other case.
std::string SwappedAsciiCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // The two cases of an ASCII letter differ only in the bit worth 32, so flipping it works both
    // ways, and other characters stay: "cy-GB" becomes "CY-gb".
    if (IsAsciiLetter(c)) c ^= 'a' - 'A';
  }
  return out;
}

// Searches only the first kTitleKindCount entries of kKinds. A step kind is not found there, and
// neither is an unknown name, so both give false.
bool IsTitleKind(std::string_view kind) {
  return std::find(kKinds.begin(), kKinds.begin() + kTitleKindCount, kind) !=
         kKinds.begin() + kTitleKindCount;
}

// The code points of valid UTF-8 text; a failure and an empty result for anything else.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The first byte tells the length of the sequence. Bytes from 0x80 to 0xC1 give 0 because they
    // are continuation bytes or could only start an overlong form, and bytes from 0xF5 on because
    // they would go past U+10FFFF.
    const size_t width = lead < 0x80   ? 1
                         : lead < 0xC2 ? 0
                         : lead < 0xE0 ? 2
                         : lead < 0xF0 ? 3
                         : lead < 0xF5 ? 4
                                       : 0;
    // The second condition catches a sequence cut off by the end of the text, so the inner loop
    // never reads beyond it.
    if (width == 0 || i + width > text.size()) {
      ADD_FAILURE() << "not UTF-8: " << text;
      return {};
    }
    // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for widths 2, 3 and 4.
    // For "é", bytes C3 A9, this gives 3, and the loop then makes (3 << 6) | 0x29 = 0xE9.
    char32_t value = width == 1 ? lead : lead & (0x7F >> width);
    for (size_t k = 1; k < width; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      // Each byte after the first must have the form 10xxxxxx, and its low six bits are appended
      // to the value.
      if ((next & 0xC0) != 0x80) {
        ADD_FAILURE() << "not UTF-8: " << text;
        return {};
      }
      value = (value << 6) | (next & 0x3F);
    }
    out.push_back(value);
    i += width;
  }
  return out;
}

// Calls f(code, kind, keyword) for every keyword of the catalogue.
template <typename F>
void ForEachKeyword(F f) {
  // The order is fixed: rows as in kCatalogueRows, then kinds as in kKinds, then list order. Tests
  // that collect their findings in one string depend on it.
  for (const CatalogueRow& row : kCatalogueRows) {
    const SolvardDialect& dialect = DialectOf(row.code);
    for (const std::string_view kind : kKinds) {
      // The keyword is passed on by reference to the stored entry, not as a copy, so that f can
      // compare its address as well as its text.
      for (const std::string_view& keyword : ListOf(dialect, kind)) f(row.code, kind, keyword);
    }
  }
}

TEST(BuildinDialects, TellingRowsAreExact) {
  for (const TellingRow& row : kTellingRows) {
    SCOPED_TRACE(row.code);
    const SolvardDialect& dialect = DialectOf(row.code);
    EXPECT_EQ(dialect.Language, row.code);
    EXPECT_EQ(dialect.Name, row.name);
    EXPECT_EQ(dialect.Native, row.native);
    // The loop below asks only for the known kinds, so an extra one would go unnoticed without
    // this count.
    EXPECT_EQ(dialect.Keywords.entries().size(), kKinds.size());
    for (size_t k = 0; k < kKinds.size(); ++k) {
      // Order and repeats count here: the scenario list of "sr-Cyrl" must hold its first word
      // again at the end.
      EXPECT_EQ(AsVector(ListOf(dialect, kKinds[k])), row.keywords[k]) << kKinds[k];
    }
  }
}

TEST(BuildinDialects, EveryRowHasItsCodeNamesAndEntryCount) {
  for (const CatalogueRow& row : kCatalogueRows) {
    SCOPED_TRACE(row.code);
    const SolvardDialect& dialect = DialectOf(row.code);
    EXPECT_EQ(dialect.Language, row.code);
    EXPECT_EQ(dialect.Name, row.name);
    EXPECT_EQ(dialect.Native, row.native);
    size_t entries = 0;
    // Adds up the lists that the dialect really holds instead of asking for the known kinds, so
    // entries under an unexpected kind would also change the sum.
    for (const KeywordMap::Entry& entry : dialect.Keywords.entries())
      entries += entry.keywords.size();
    EXPECT_EQ(entries, row.entries);
  }
}

TEST(BuildinDialects, TablesHoldExactlyTheRowsInAscendingCodeOrder) {
  // The loop uses one index for both tables, so it must not start if their sizes differ.
  ASSERT_EQ(kBuiltinDialects.size(), kCatalogueRows.size());
  EXPECT_EQ(kCatalogueRows.size(), 74u);
  for (size_t i = 0; i < kBuiltinDialects.size(); ++i) {
    EXPECT_EQ(kBuiltinDialects[i].Language, kCatalogueRows[i].code);
    if (i > 0) {
      // A strict comparison rules out a repeated code as well as a wrong order. The order is by
      // bytes, so "en-Scouse" comes before "en-au", because 'S' is less than 'a'.
      EXPECT_LT(kCatalogueRows[i - 1].code, kCatalogueRows[i].code);
    }
  }
}

TEST(BuildinDialects, KindTotalsAndExtremes) {
  struct KindCount {
    std::string_view kind;
    // The total is taken over all dialects, while fewest and most are the sizes of the shortest
    // and longest single list of the kind.
    size_t total, fewest, most;
  };
  // The columns support each other. For "rule", 74 dialects with at least one entry and a total of
  // 75 leave room for just one list of two, the German one. The 17 under "given" is the French
  // list.
  const std::vector<KindCount> expected = {
      {"feature", 131, 1, 6},
      {"rule", 75, 1, 2},
      {"background", 95, 1, 4},
      {"scenario", 134, 1, 3},
      {"scenarioOutline", 124, 1, 6},
      {"examples", 97, 1, 3},
      {"given", 238, 2, 17},
      {"when", 178, 2, 5},
      {"then", 173, 2, 7},
      {"and", 179, 2, 5},
      {"but", 170, 2, 4},
  };
  // The smallest counts start at the largest size_t so that the first row always replaces them.
  size_t all = 0, fewest_in_dialect = SIZE_MAX, most_in_dialect = 0;
  std::set<std::string_view> fewest_dialects, most_dialects;
  for (const KindCount& want : expected) {
    size_t total = 0, fewest = SIZE_MAX, most = 0;
    for (const CatalogueRow& row : kCatalogueRows) {
      const size_t n = ListOf(DialectOf(row.code), want.kind).size();
      total += n;
      fewest = std::min(fewest, n);
      most = std::max(most, n);
    }
    EXPECT_EQ(total, want.total) << want.kind;
    EXPECT_EQ(fewest, want.fewest) << want.kind;
    EXPECT_EQ(most, want.most) << want.kind;
    all += total;
  }
  for (const CatalogueRow& row : kCatalogueRows) {
    // A row below the smallest count so far empties the set, and a row equal to it joins the set.
    // The first rows have 19 entries and gather there until "bg" with 17 clears them; "en-au" with
    // 16 later does the same.
    if (row.entries < fewest_in_dialect) fewest_dialects.clear();
    if (row.entries <= fewest_in_dialect) fewest_dialects.insert(row.code);
    if (row.entries > most_in_dialect) most_dialects.clear();
    if (row.entries >= most_in_dialect) most_dialects.insert(row.code);
    // The bounds must move only after the four tests above, which compare the row with the values
    // from the rows before it.
    fewest_in_dialect = std::min(fewest_in_dialect, row.entries);
    most_in_dialect = std::max(most_in_dialect, row.entries);
  }
  // The eleven totals again: 656 title keywords and 938 step keywords.
  EXPECT_EQ(all, 1594u);
  EXPECT_EQ(fewest_in_dialect, 16u);
  EXPECT_EQ(fewest_dialects,
            (std::set<std::string_view>{"en-au", "en-lol", "en-pirate", "fi", "id"}));
  EXPECT_EQ(most_in_dialect, 40u);
  EXPECT_EQ(most_dialects, (std::set<std::string_view>{"fr"}));
}

// This also means that SwappedAsciiCase changes every character of a code except the hyphens,
// which the lookup test builds on.
TEST(CatalogueFacts, CodesAreAsciiLettersAndHyphens) {
  for (const CatalogueRow& row : kCatalogueRows) {
    EXPECT_TRUE(std::all_of(row.code.begin(), row.code.end(), [](char c) {
      return IsAsciiLetter(c) || c == '-';
    })) << row.code;
  }
}

TEST(CatalogueFacts, AllElevenKindsWithTheirLeastEntries) {
  for (const CatalogueRow& row : kCatalogueRows) {
    const SolvardDialect& dialect = DialectOf(row.code);
    EXPECT_EQ(dialect.Keywords.entries().size(), kKinds.size()) << row.code;
    for (const std::string_view kind : kKinds) {
      // A step list needs two entries because the star alone would leave the dialect without a
      // word of its own. Slovenian has no star and still has at least two words in each step list.
      EXPECT_GE(ListOf(dialect, kind).size(), IsTitleKind(kind) ? 1u : 2u)
          << row.code << " " << kind;
    }
  }
}

// The check runs both ways. The first pass finds stars where none belongs: in a title list, behind
// the first place, or in Slovenian. The second finds step lists that lack one at the front.
TEST(CatalogueFacts, StarOpensEveryStepListButSlovenian) {
  std::vector<std::string> misplaced;
  ForEachKeyword(
      [&](std::string_view code, std::string_view kind, const std::string_view& keyword) {
        if (keyword != kStar) return;
        // Compares addresses, not texts: a second star in the same list would equal the first as
        // text but is not the front entry. This works because the lists refer to the stored
        // entries.
        const bool first = &keyword == &ListOf(DialectOf(code), kind).front();
        // Every misplaced star is collected, so that one failure shows them all.
        if (IsTitleKind(kind) || !first || code == "sl")
          misplaced.push_back(std::string(code) + " " + std::string(kind));
      });
  EXPECT_EQ(misplaced, std::vector<std::string>{});
  for (const CatalogueRow& row : kCatalogueRows) {
    if (row.code == "sl") continue;
    for (size_t k = kTitleKindCount; k < kKinds.size(); ++k) {
      // The check for an empty list comes first in the condition below, since front() on an empty
      // list is undefined.
      const auto& keywords = ListOf(DialectOf(row.code), kKinds[k]);
      EXPECT_TRUE(!keywords.empty() && keywords.front() == kStar) << row.code << " " << kKinds[k];
    }
  }
}

// The lead of a line that no keyword may start with: comments, tags, table rows, doc strings.
constexpr std::array<std::string_view, 5> kReservedLeads = {"#", "@", "|", "\"\"\"", "```"};

TEST(CatalogueFacts, KeywordForm) {
  ForEachKeyword([](std::string_view code, std::string_view kind, const std::string_view& keyword) {
    SCOPED_TRACE(std::string(code) + " " + std::string(kind) + " [" + std::string(keyword) + "]");
    // The front() and back() calls below need a character to read. A fatal failure leaves only
    // this lambda, so the remaining keywords are still checked.
    ASSERT_FALSE(keyword.empty());
    // On a title line the colon marks the end of the keyword, so a keyword must not contain one.
    // NoTitleLineFitsAStepKeyword builds on this too.
    EXPECT_EQ(keyword.find(':'), std::string::npos);
    // LineOf strips leading spaces and tabs before the text is matched, so a keyword that began
    // with one could not fit any line.
    EXPECT_NE(keyword.front(), ' ');
    EXPECT_NE(keyword.front(), '\t');
    // Only titles are held to this, because the colon follows them directly. Most step keywords do
    // end in a space, which belongs to the keyword.
    if (IsTitleKind(kind)) {
      EXPECT_NE(keyword.back(), ' ');
      EXPECT_NE(keyword.back(), '\t');
    }
    for (const std::string_view lead : kReservedLeads) EXPECT_FALSE(keyword.starts_with(lead));
    // CodePoints returns an empty result for bytes that are not UTF-8, after recording where it
    // happened.
    EXPECT_FALSE(CodePoints(keyword).empty());
  });
}

TEST(CatalogueFacts, NoTitleLineFitsAStepKeyword) {
  for (const CatalogueRow& row : kCatalogueRows) {
    const SolvardDialect& dialect = DialectOf(row.code);
    const std::vector<std::string_view> steps = dialect.StepKeywords();
    for (size_t k = 0; k < kTitleKindCount; ++k) {
      for (const std::string_view title : ListOf(dialect, kKinds[k])) {
        const std::string line = std::string(title) + ":";
        for (const std::string_view step : steps) {
          // If a step keyword began a title line, the line's meaning would depend on which match
          // is tried first. Longer step keywords cannot fit either: they would have to contain the
          // title's colon, and KeywordForm allows none.
          EXPECT_FALSE(line.starts_with(step)) << row.code << " [" << title << "] [" << step << "]";
        }
      }
    }
  }
}

// The number of spaces at the end of text.
size_t TrailingSpaces(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  // With nothing but spaces, or no text at all, there is no last other character, and the whole
  // length is the answer. Otherwise the spaces are what follows that character: "Given " has
  // length 6 and its last letter at 4, so 6 - 4 - 1 = 1.
  return last == std::string_view::npos ? text.size() : text.size() - last - 1;
}

TEST(CatalogueFacts, StepKeywordsEndInOneSpaceSaveTheListedOnes) {
  // In these dialects no step keyword but the star ends in a space, so the step text may follow
  // the keyword directly.
  const std::set<std::string_view> unspaced = {"em", "ga", "ja", "ka", "ko", "zh-CN", "zh-TW"};
  std::string exceptions;
  ForEachKeyword(
      [&](std::string_view code, std::string_view kind, const std::string_view& keyword) {
        // The star is left out because it ends in a space in the unspaced dialects as well.
        if (IsTitleKind(kind) || keyword == kStar) return;
        const size_t spaces = TrailingSpaces(keyword);
        if (unspaced.contains(code)) {
          EXPECT_EQ(spaces, 0u) << code << " [" << keyword << "]";
        } else if (spaces != 1) {
          // Each exception is written as code, keyword and number of spaces, and all are compared
          // as one string. A new exception, a vanished one or a changed order therefore fails the
          // test.
          exceptions +=
              std::string(code) + ":" + std::string(keyword) + "/" + std::to_string(spaces) + " ";
        }
      });
  EXPECT_EQ(exceptions,
            "fr:Sachant qu'/0 fr:Etant donné qu'/0 fr:Étant donné qu'/0 fr:Lorsqu'/0 fr:Et qu'/0 "
            "fr:Mais qu'/0 ro:Dată fiind/0 ta:மேலும்  /2 ta:ஆனால்  /2 ");
}

TEST(CatalogueFacts, RepeatedTextsAreTheListedOnes) {
  std::string repeats;
  for (const CatalogueRow& row : kCatalogueRows) {
    // The map sorts by the bytes of the keyword, not by list order. That is why the expected text
    // for "en-old" has the word with Ð before the one with Þ, although the list has them the other
    // way round.
    std::map<std::string_view, std::vector<std::string_view>> kinds_of;
    for (const std::string_view kind : kKinds) {
      for (const std::string_view keyword : ListOf(DialectOf(row.code), kind)) {
        // The kind is added once per entry, so a word that stands twice in one list has that kind
        // twice, as in "scenario,scenario" for "sr-Cyrl".
        if (keyword != kStar) kinds_of[keyword].push_back(kind);
      }
    }
    for (const auto& [keyword, kinds] : kinds_of) {
      if (kinds.size() < 2) continue;
      repeats += std::string(row.code) + ":" + std::string(keyword) + "=";
      for (const std::string_view kind : kinds) repeats += std::string(kind) + ",";
      repeats += " ";
    }
  }
  EXPECT_EQ(repeats,
            "en-old:Tha =when,then, en-old:Ða =when,then, en-old:Þa =when,then, "
            "sr-Cyrl:Пример=scenario,scenario, uz:Агар =given,when, ");
}

// A step keyword is hidden when a shorter one earlier in the joined list begins it, because the
// matcher takes the first that fits. The line "Tha the x" in "en-old" gives the keyword "Tha " and
// the text "the x".
TEST(CatalogueFacts, HiddenStepKeywordsAreTheListedOnes) {
  std::string hidden;
  for (const CatalogueRow& row : kCatalogueRows) {
    const std::vector<std::string_view> steps = DialectOf(row.code).StepKeywords();
    for (size_t i = 0; i < steps.size(); ++i) {
      for (size_t j = 0; j < i; ++j) {
        // Only a strictly shorter keyword counts, so the star, which is repeated in the joined
        // list, does not hide itself. The order matters too: French has "Sachant que " before
        // "Sachant ", so the longer one can still be found.
        if (steps[j].size() < steps[i].size() && steps[i].starts_with(steps[j])) {
          hidden += std::string(row.code) + ":" + std::string(steps[i]) + "<" +
                    std::string(steps[j]) + " ";
          // Each hidden keyword is listed once, with the first keyword that hides it.
          break;
        }
      }
    }
  }
  // The keywords keep their own trailing space, and a separating space follows, hence the double
  // spaces.
  EXPECT_EQ(hidden,
            "en-old:Tha the <Tha  en-old:Þa þe <Þa  en-old:Ða ðe <Ða  ht:Sipoze ke <Sipoze  "
            "ht:Sipoze Ke <Sipoze  ht:Lè sa a <Lè  ht:Le sa a <Le  sk:A tiež <A  "
            "sk:A taktiež <A  sk:A zároveň <A  ");
}

TEST(CatalogueFacts, NoTitleKeywordIsHidden) {
  for (const CatalogueRow& row : kCatalogueRows) {
    const SolvardDialect& dialect = DialectOf(row.code);
    // Scenario and outline keywords form one list, scenario first, since a single operation,
    // MatchScenarioLine, finds both.
    std::vector<std::string_view> scenario_lines = AsVector(dialect.ScenarioKeywords());
    for (const std::string_view keyword : dialect.ScenarioOutlineKeywords()) {
      scenario_lines.push_back(keyword);
    }
    const std::vector<std::vector<std::string_view>> lists = {
        AsVector(dialect.FeatureKeywords()),    AsVector(dialect.RuleKeywords()),
        AsVector(dialect.BackgroundKeywords()), scenario_lines,
        AsVector(dialect.ExamplesKeywords()),
    };
    for (const auto& list : lists) {
      for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
          // The colons make the difference: "Scenario Outline:" does not start with "Scenario:",
          // so a shorter title does no harm. Equal texts are let through because "sr-Cyrl" repeats
          // a word in its scenario list.
          EXPECT_FALSE(list[j] != list[i] &&
                       (std::string(list[i]) + ":").starts_with(std::string(list[j]) + ":"))
              << row.code << " [" << list[i] << "]";
        }
      }
    }
  }
}

Line LineOf(std::string_view text) {
  // On a line of only spaces and tabs nothing is found, and substr then starts at the end and
  // gives an empty text; passing npos to it would throw.
  const size_t indent = text.find_first_not_of(" \t");
  return Line{text, 1, text.substr(indent == std::string_view::npos ? text.size() : indent), false};
}

// The entry of the joined step list that the matcher must take for a line: the first that begins
// it.
std::string_view FirstStepFitting(const std::vector<std::string_view>& steps,
                                  std::string_view text) {
  // The list order decides, not the length of the keyword, so a hidden keyword gives the shorter
  // one before it. An empty view means that none fits.
  for (const std::string_view step : steps)
    if (text.starts_with(step)) return step;
  return {};
}

TEST(MatcherFindsEveryKeyword, TitleLinesOfEveryDialect) {
  using MatchOperation = MatchResult (Matcher::*)(const Line&);
  // Ties each kind to the operation that must find it and the token type it must give. Both
  // scenario kinds share the same operation and type, so the token's type does not tell an outline
  // from a plain scenario.
  struct TitleKind {
    std::string_view kind;
    MatchOperation match;
    TokenType type;
  };
  const std::vector<TitleKind> kinds = {
      {"feature", &Matcher::MatchFeatureLine, TokenTypeFeatureLine},
      {"rule", &Matcher::MatchRuleLine, TokenTypeRuleLine},
      {"background", &Matcher::MatchBackgroundLine, TokenTypeBackgroundLine},
      {"scenario", &Matcher::MatchScenarioLine, TokenTypeScenarioLine},
      {"scenarioOutline", &Matcher::MatchScenarioLine, TokenTypeScenarioLine},
      {"examples", &Matcher::MatchExamplesLine, TokenTypeExamplesLine},
  };
  size_t found = 0;
  for (const CatalogueRow& row : kCatalogueRows) {
    messages::Arena arena;
    // Each dialect gets its own matcher, started with that dialect's code, so no language setting
    // carries over from the row before.
    Matcher matcher(SolvardDialectsBuildin(), row.code, arena);
    for (const TitleKind& kind : kinds) {
      for (const std::string_view keyword : ListOf(DialectOf(row.code), kind.kind)) {
        // The indentation and the space after the colon must not show up in the token, whose text
        // is expected to be just "the title".
        const std::string text = "  " + std::string(keyword) + ": the title";
        const MatchResult result = (matcher.*kind.match)(LineOf(text));
        SCOPED_TRACE(std::string(row.code) + " " + text);
        // The token is examined only after a match; a fatal failure ends the test here.
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.token.Type, kind.type);
        EXPECT_EQ(result.token.Keyword, keyword);
        EXPECT_EQ(result.token.Text, "the title");
        EXPECT_EQ(result.token.SolvardDialect, row.code);
        // The same line offered as a step must be refused, which confirms
        // NoTitleLineFitsAStepKeyword on the matcher itself.
        EXPECT_FALSE(matcher.MatchStepLine(LineOf(text)).ok);
        ++found;
      }
    }
  }
  // The title totals from KindTotalsAndExtremes. They make sure that the loops really tried every
  // keyword and did not pass by running over empty lists.
  EXPECT_EQ(found, 131u + 75 + 95 + 134 + 124 + 97);
}

TEST(MatcherFindsEveryKeyword, StepLinesOfEveryDialect) {
  size_t found = 0;
  for (const CatalogueRow& row : kCatalogueRows) {
    messages::Arena arena;
    Matcher matcher(SolvardDialectsBuildin(), row.code, arena);
    const std::vector<std::string_view> steps = DialectOf(row.code).StepKeywords();
    for (const std::string_view keyword : steps) {
      // Four spaces of indentation, then the keyword with its own space if it has one. The "x y"
      // follows directly, so unspaced keywords are tried without a gap.
      const std::string text = "    " + std::string(keyword) + "x y";
      const MatchResult result = matcher.MatchStepLine(LineOf(text));
      SCOPED_TRACE(std::string(row.code) + " [" + text + "]");
      ASSERT_TRUE(result.ok);
      EXPECT_EQ(result.token.Type, TokenTypeStepLine);
      // The expected keyword need not be the one the line was built from. For "Tha the " in
      // "en-old" it is "Tha ", and the text is then "the x y". The result is an entry of steps, so
      // it stays valid after the temporary substring is gone.
      const std::string_view expected = FirstStepFitting(steps, text.substr(4));
      EXPECT_EQ(result.token.Keyword, expected);
      EXPECT_EQ(result.token.Text, text.substr(4 + expected.size()));
      ++found;
    }
  }
  // The joined lists keep their repeats, so the count equals the sum of the five step totals, 938.
  EXPECT_EQ(found, 238u + 178 + 173 + 179 + 170);
}

TEST(MatcherFindsEveryKeyword, OnlyInTheDialectInForce) {
  messages::Arena arena;
  Matcher en(SolvardDialectsBuildin(), "en", arena);
  EXPECT_FALSE(en.MatchFeatureLine(LineOf("Fonctionnalité: x")).ok);
  EXPECT_FALSE(en.MatchStepLine(LineOf("Soit x")).ok);
  Matcher fr(SolvardDialectsBuildin(), "fr", arena);
  EXPECT_TRUE(fr.MatchFeatureLine(LineOf("Fonctionnalité: x")).ok);
  // The French matcher does not fall back on English keywords.
  EXPECT_FALSE(fr.MatchFeatureLine(LineOf("Feature: x")).ok);
  // Keywords are compared with their case, so a small first letter is enough to miss.
  EXPECT_FALSE(fr.MatchFeatureLine(LineOf("fonctionnalité: x")).ok);
}

TEST(DialectProvider, FindsExactlyTheStoredCodes) {
  const SolvardDialectProvider& provider = SolvardDialectsBuildin();
  // Each call must answer with the same provider object.
  EXPECT_EQ(&provider, &SolvardDialectsBuildin());
  const SolvardDialect* en = provider.GetDialect("en");
  ASSERT_NE(en, nullptr);
  EXPECT_EQ(en->Name, "English");
  // Codes must match in full and in case: blanks are not trimmed, and "zh", "sr" and "cy" do not
  // lead to their longer forms such as "zh-CN" or "cy-GB".
  for (const std::string_view absent :
       {"EN", "En", " en", "en ", "cy", "", "en-", "zh", "en-scouse", "sr", "xx"}) {
    EXPECT_EQ(provider.GetDialect(absent), nullptr) << "[" << absent << "]";
  }
  // The explicit length makes the zero byte part of the code. A lookup that stopped at it, as C
  // strings do, would wrongly find "en".
  EXPECT_EQ(provider.GetDialect(std::string_view("en\0", 3)), nullptr);
  for (const CatalogueRow& row : kCatalogueRows) {
    const SolvardDialect* dialect = provider.GetDialect(row.code);
    ASSERT_NE(dialect, nullptr) << row.code;
    EXPECT_EQ(dialect->Language, row.code);
    const std::string swapped = SwappedAsciiCase(row.code);
    EXPECT_EQ(provider.GetDialect(swapped), nullptr) << swapped;
  }
}

TEST(DialectKeywords, OperationsAnswerTheirKindsLists) {
  using ListOperation = KeywordList (SolvardDialect::*)() const;
  const std::vector<std::pair<std::string_view, ListOperation>> operations = {
      {"feature", &SolvardDialect::FeatureKeywords},
      {"rule", &SolvardDialect::RuleKeywords},
      {"background", &SolvardDialect::BackgroundKeywords},
      {"scenario", &SolvardDialect::ScenarioKeywords},
      {"scenarioOutline", &SolvardDialect::ScenarioOutlineKeywords},
      {"examples", &SolvardDialect::ExamplesKeywords},
  };
  for (const CatalogueRow& row : kCatalogueRows) {
    const SolvardDialect& dialect = DialectOf(row.code);
    for (const auto& [kind, operation] : operations) {
      const KeywordList list = (dialect.*operation)();
      // Equal data pointers show that the operation answers the stored list itself and not a copy
      // of it.
      EXPECT_EQ(list.data(), ListOf(dialect, kind).data()) << row.code << " " << kind;
      EXPECT_EQ(list.size(), ListOf(dialect, kind).size()) << row.code << " " << kind;
      EXPECT_FALSE(list.empty()) << row.code << " " << kind;
    }
    // The expected join is built here from the separate lists in kKinds order: given, when, then,
    // and, but.
    std::vector<std::string_view> joined;
    for (size_t k = kTitleKindCount; k < kKinds.size(); ++k) {
      const auto& list = ListOf(dialect, kKinds[k]);
      joined.insert(joined.end(), list.begin(), list.end());
    }
    EXPECT_EQ(dialect.StepKeywords(), joined) << row.code;
  }
  // Static storage gives the array a constant address, which the constexpr entry that refers to it
  // needs.
  static constexpr std::string_view kGiven[] = {"G "};
  static constexpr KeywordMap::Entry kOnlyGiven[] = {{"given", kGiven}};
  // A dialect with a single kind. The kinds it lacks must answer with an empty list, and the join
  // must pass over them without adding anything.
  const SolvardDialect bare{"xx", "None", "None", KeywordMap(kOnlyGiven)};
  EXPECT_TRUE(bare.FeatureKeywords().empty());
  EXPECT_TRUE(bare.ExamplesKeywords().empty());
  EXPECT_EQ(bare.StepKeywords(), std::vector<std::string_view>{"G "});
}

TEST(DialectKeywords, StepKeywordsJoinTheStepListsAnew) {
  const SolvardDialect& en = DialectOf("en");
  const std::vector<std::string_view> expected = {"* ",    "Given ", "* ",   "When ", "* ",
                                                  "Then ", "* ",     "And ", "* ",    "But "};
  std::vector<std::string_view> first = en.StepKeywords();
  EXPECT_EQ(first, expected);
  // Emptying the returned vector must not affect the next call, so each call has to build its own.
  first.clear();
  EXPECT_EQ(en.StepKeywords(), expected);
  // Joining must also leave the separate lists unchanged.
  EXPECT_EQ(AsVector(ListOf(en, "given")), (std::vector<std::string_view>{"* ", "Given "}));

  const std::vector<std::string_view> sl = DialectOf("sl").StepKeywords();
  EXPECT_EQ(std::count(sl.begin(), sl.end(), kStar), 0);
  // The lists hold 4, 4, 3, 2 and 3 entries, and none of them is a star.
  EXPECT_EQ(sl.size(), 16u);
  const std::vector<std::string_view> uz = DialectOf("uz").StepKeywords();
  // The joined list starts with the star, this word, the star and this word again, from "given"
  // and then "when". The repeat must stay in the list.
  EXPECT_EQ(uz[1], "Агар ");
  EXPECT_EQ(uz[3], "Агар ");
  EXPECT_EQ(std::count(uz.begin(), uz.end(), "Агар "), 2);
  // The French lists hold 17, 4, 3, 4 and 4 entries, stars included.
  EXPECT_EQ(DialectOf("fr").StepKeywords().size(), 32u);
}

// MatchScenarioLine accepts keywords from both lists, but the dialect must keep them apart, so
// that a caller can still tell an outline from a scenario by its keyword.
TEST(DialectKeywords, ScenarioAndOutlineListsDiffer) {
  const SolvardDialect& en = DialectOf("en");
  const KeywordList scenario = en.ScenarioKeywords();
  const KeywordList outline = en.ScenarioOutlineKeywords();
  EXPECT_NE(scenario.data(), outline.data());
  EXPECT_EQ(std::count(outline.begin(), outline.end(), "Scenario Outline"), 1);
  EXPECT_EQ(std::count(scenario.begin(), scenario.end(), "Scenario Outline"), 0);
}

// A JSON string of a catalogue text, which holds nothing that needs an escape.
std::string JsonString(std::string_view text) {
  for (const char c : text) {
    // The cast matters where char is signed: the bytes of non-ASCII characters would otherwise be
    // negative and count as control characters.
    EXPECT_FALSE(c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) << text;
  }
  return "\"" + std::string(text) + "\"";
}

// The printed text as it must be: the catalogue written with keys sorted at both levels, compact.
std::string ExpectedText() {
  // The eleven kinds together with "name" and "native", in byte order. A shorter name goes before
  // a longer one that it begins, so "scenario" precedes "scenarioOutline".
  constexpr std::array<std::string_view, 13> members = {
      "and",    "background", "but",      "examples",        "feature", "given", "name",
      "native", "rule",       "scenario", "scenarioOutline", "then",    "when"};
  std::string out = "{";
  for (const CatalogueRow& row : kCatalogueRows) {
    const SolvardDialect& dialect = DialectOf(row.code);
    // Anything beyond the opening brace means that a dialect has already been written, so a comma
    // is due.
    if (out.size() > 1) out += ",";
    out += JsonString(row.code) + ":{";
    for (const std::string_view member : members) {
      if (member != members.front()) out += ",";
      out += JsonString(member) + ":";
      if (member == "name") {
        out += JsonString(dialect.Name);
      } else if (member == "native") {
        out += JsonString(dialect.Native);
      } else {
        std::string list;
        for (const std::string_view keyword : ListOf(dialect, member)) {
          // The list text is still empty only before its first keyword, so the commas fall between
          // entries: "a" and then "b" give "a","b".
          list += (list.empty() ? "" : ",") + JsonString(keyword);
        }
        out += "[" + list + "]";
      }
    }
    out += "}";
  }
  return out + "}\n";
}

TEST(DialectsText, IsTheCatalogueWrittenCompactWithSortedKeys) {
  const std::string_view text = solvardDialects();
  EXPECT_EQ(text, ExpectedText());
  // The single line feed is the one at the end, so the whole catalogue is printed as one line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_FALSE(CodePoints(text).empty());
  // Both calls must return the same storage, so the text is not built anew for each caller.
  EXPECT_EQ(text.data(), solvardDialects().data());
}

// The data file without its line breaks and the indentation after them, with one line feed at the
// end: what the program prints.
std::string CompactDataFile() {
  std::ifstream in(SOLVARD_DIALECTS_JSON, std::ios::binary);
  std::stringstream pretty;
  pretty << in.rdbuf();
  std::string compact;
  bool line_start = false;
  for (const char c : pretty.str()) {
    if (c == '\n') {
      line_start = true;
    } else if (!(line_start && c == ' ')) {
      line_start = false;
      compact += c;
    }
  }
  // Adds the final line feed that the printed text has; those of the file itself were all removed
  // above.
  return compact + "\n";
}

TEST(DialectsText, IsTheDataFileByteForByte) {
  const std::string compact = CompactDataFile();
  // A data file that is missing or empty leaves just the added line feed, a size of 1. The test
  // stops here then, with a clearer failure than a mismatch of the whole text.
  ASSERT_GT(compact.size(), 1u);
  // Compared inside EXPECT_TRUE so that a mismatch does not print both catalogue texts in full.
  EXPECT_TRUE(solvardDialects() == compact);
}

}  // namespace
}  // namespace solvard
