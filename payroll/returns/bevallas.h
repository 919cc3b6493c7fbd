#pragma once
// The returns made from the monthly payroll summary, without a screen: the small-business tax
// returns of 2019 to 2022 ("19KIVA" .. "22KIVA", a quarter or the year) and the
// vocational-training contribution return of 2012 ("1212", a month; December is the yearly
// settlement), each an import file of the tax authority's form program.
//
// Their figures are the summary's shown rows, found by name: the KIVA returns take the row
// whose trimmed name is the text, the 1212 return the first whose trimmed name begins with
// it. A row the summary does not show (its year total is zero, or the display options hide
// it) counts 0 in a KIVA return and leaves out its lines in the 1212 return. Amounts go in
// thousands of forints, halves away from zero.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/lists/osszesito.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "shell/impfajl.h"
#include "shell/nyexport.h"

namespace vexo::payroll::returns {

// The summary rows the returns read.
inline constexpr const char* kKivaKedvezmeny = "KIVA kedvezmények összesen";
inline constexpr const char* kKivaCsokkentett = "Kedvezményekkel csökkentett Tbj. szerinti (KIVA) járulékalap";
inline constexpr const char* kKorona20Kedvezmeny = "KIVA kedvezmények összesen koronavírus kedv.";
inline constexpr const char* kKorona20Csokkentett = "Kedv. csökk. Tbj. szerinti (KIVA) jár.a. koronavírus kedv.";
inline constexpr const char* kKorona21Alap = "Tbj. szerinti (KIVA) járulékalap koronavírus kedv. esetén";
inline constexpr const char* kKorona21Kedvezmeny = "KIVA kedvezmények összesen koronavírus kedv. esetén";
inline constexpr const char* kKorona21Csokkentett = "Kedv. csökk Tbj. szerinti (KIVA) járulékalap korona kedv.e.";
inline constexpr const char* kSzakkepzesAlap = "- Szakképzési hozzájárulás alapja";
inline constexpr const char* kSzakkepzesOsszeg = "- Szakképzési hozzájárulás összege";

// The client record (vallalk.dbf of the data folder) as the returns read it, texts trimmed: the
// data of the "NY" form (its `ktjelleg` the street type's name from ktjelleg.dbf: "" when no row
// has the client's code, nothing when the table is missing from the data folder) and the rest.
struct Ugyfel : shell::NyAdatok {};
Result<Ugyfel> ugyfel(const std::filesystem::path& adatmappa, std::string_view azonosito);

// The letter of the 2020 relief's kind: its number (the first two characters of `koronaktip`) as
// the place in the alphabet ("03 ..." gives 'c'); nothing for a text without a number 1 to 26.
std::optional<char> koronabetu(std::string_view koronaktip);

// An amount in thousands: divided by 1000, rounded to whole, halves away from zero.
Decimal ezer(const Decimal& n);

// The period of a KIVA return: 1 to 4 a quarter, 5 the whole year.
inline constexpr int kEgeszEv = 5;

// A year's KIVA return: whether its form takes the quarter's months unmerged and rounded to
// thousands with carry (the summary's options set so before the export), or the summary as shown,
// refusing the payable rows alone (2019).
struct KivaEv {
    int ev = 0;
    bool honapok_ezerre = false;
};
// The year's KIVA return; nullptr for a year without one (those outside 2019-2022).
const KivaEv* kiva_eve(int ev);

struct KivaAdatok {
    int ev = 0;       // a year of `kiva_eve`
    int idoszak = 0;  // 1 .. 5
    bool koronakedv = false, koronakedv2 = false;  // the client's 2020 and second reliefs
};
// The KIVA return of the year; an error for a year without one or a period out of range.
Result<shell::ImpFajl> kiva(const KivaAdatok& a, const Ugyfel& u, const std::vector<lists::Sor>& sorok);

// The vocational-training contribution return of `honap` (1 .. 12) of `ev`.
Result<shell::ImpFajl> szakkepzes(int ev, int honap, const Ugyfel& u, const std::vector<lists::Sor>& sorok);

}  // namespace vexo::payroll::returns
