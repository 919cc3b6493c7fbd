#pragma once
// Simplified (casual) employment: the month record of one employee (`alkmv.dbf`), its day
// rules and the rows the lists and the certificate are made of. Plain values: nothing here
// shows a window; the functions at the end read and write the month table.
//
// A month record holds per day the pay (`jovNN`), the public burden (`belyegNN`: a stamp value
// up to March 2010, the computed burden from April 2010), the hours (`napioraNN`, from April
// 2010) and the qualification flag (`kfvNN`), and the month's totals.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::benefits::casual {

constexpr int kNapok = 31;

// The text of a type of simplified employment, "Háztartási munka"; empty for any other code.
std::string tipus_szoveg(int tip);

// An amount under a mask of the screens ("999 999"), leading blanks trimmed.
std::string maszk(const Decimal& d, std::string_view picture);

// The two-digit day suffix of the day fields: "01" .. "31".
std::string nap2(int nap);

// The month record `alkmv`.
struct HoRekord {
    int azonosito = 0;  // `alkalm.sorsz`
    int ho = 0;
    std::string nev, adoazon;
    std::array<Decimal, kNapok> jov{}, belyeg{};
    std::array<int, kNapok> ora{};
    std::array<std::string, kNapok> kfv{};
    Decimal osszjov, osszbelyeg;
    int ossznap = 0, osszora = 0;

    // `osszesit`: the totals over all 31 days (a day counts when its pay is not 0).
    void osszesit();
};

// Whether a month follows the simplified-employment rules (April 2010 on) rather than the
// stamps of casual work (`egyszfogl`).
bool egyszfogl(int ev, int ho);
// Days of the month as the day sheets count them: February has 29 days in a year divisible by four.
int honaphossz(int ev, int ho);
// Lower-case month name, "január" .. "december".
std::string honap_nev(int ho);
// Day name of a date, "vasárnap" .. "szombat".
std::string nap_nev(const Date& d);

// ---- the burden of a day from April 2010 ----

// The figures of one year, from the rule table `berszabaly`: the per-cent burden and the last
// month it applies to (only 2010 has them), and the daily amounts by type.
struct Terhek {
    std::optional<Decimal> szazalek;  // EFSZAZ
    int szazalek_ho = 0;              // EFSZAZHO: last month of the per-cent burden
    Decimal napi, napi6, napi7;       // EFNAP (types 1-5 and any other), EFNAP6, EFNAP7
};
// The keys `ev` needs; a year without simplified-employment rows has none (empty).
std::vector<std::string> terhek_kulcsok(int ev);
// The year's figures from the data folder's `berszabaly.dbf`; a missing row is an error naming it.
Result<Terhek> terhek_betolt(const std::filesystem::path& data_folder, int ev);

// The employee's settings the day sheet reads.
struct Munkavallalo {
    int sorsz = 0;
    std::string nev, adoazon;
    int alkmvtip = 0;     // type 1-7, 0 when empty
    bool jarnelkul = false;
    int alkmbertip = 0;   // 1 Ft/hó, 2 Ft/nap, 3 the whole time
    Decimal alkmber;      // agreed pay
    Decimal alkmido;      // hours a day
};

// The burden of a day with pay `p` in month `ho`.
Decimal napi_teher(const Terhek& t, int ho, const Decimal& p, const Munkavallalo& m);

// `jovell` of the day sheet from April 2010: the day's burden from the pay in the box, then the totals.
void jovell(HoRekord& r, int nap, const Terhek& t, const Munkavallalo& m);
// `oraell`: the hours box left with `h`. False when the hours are over 24 (the day is cleared;
// the caller shows kOraHiba and keeps the focus); the totals are recomputed either way.
bool oraell(HoRekord& r, int nap, int h, const Terhek& t, const Munkavallalo& m);
inline constexpr const char* kOraHiba = "A napi óraszám értéke nem lehet több 24 óránál!";

// ---- the stamp of a day up to March 2010 ----

struct Sav {
    Decimal osszegtol, osszegig, ktjegy;
};
// What the pay box of the stamp sheet does with pay `p`.
struct BelyegDontes {
    enum Mit { Marad, Ertek, Tul_nagy, Tul_kicsi } mit = Marad;
    Decimal ertek;        // Ertek: the new stamp (0 in a gap between bands)
    std::string uzenet;   // Tul_nagy, Tul_kicsi: the message
};
BelyegDontes belyeg_keres(const std::vector<Sav>& savok, const Decimal& p);
// The bands of `alkmv09.dbf` in stored order; a missing or empty table is an error naming it.
Result<std::vector<Sav>> savok_betolt(const std::filesystem::path& data_folder);
inline constexpr const char* kNincsSav =
    "Az alkmv09.dbf (közteherjegy-sávok) tábla hiányzik vagy üres: a közteherjegy értékét kézzel adja meg.";
// `jovell` of the stamp sheet: applies the decision to the record (refused pay set to 0).
BelyegDontes jovell_belyeg(HoRekord& r, int nap, const std::vector<Sav>& savok);

// ---- which form opens ----

// The day entry of the month: "alkmvbev" (2009, January-March 2010), "alkmvbev10" (April 2010 to
// 2014), "alkmvbev15" (2015 on).
std::string nap_urlap(int ev, int ho);
// The certificate: "alkmvigazol" to 2016, "alkmvigval" from 2017.
std::string igazolas_urlap(int ev);
// The menu bar "Adatok rögzítése": "alkmv09" to 2020, "alkmv21" from 2021.
std::string adatok_urlap(int ev);
// The monthly declaration the day sheet hands on to, "0908m" .. "1408m"; empty when none.
std::string bevallas_urlap(int ev);
// Its button caption, "Mentés + 1008"; empty when none.
std::string bevallas_gomb(int ev);
// From 2017 the certificate splits the year's income into a tax-free and a taxable part (two
// extra columns, the summary), by the daily tax-free amounts of the `berszabaly` rows "EFyy" of
// `mentes_eve` (the years after 2022 take 2022's).
bool eves_megosztas(int ev);
int mentes_eve(int ev);
// The tables the hub opens in the books of a year beside its own: the payroll table ("ber.dbf" to
// 2009, "ber10.dbf"), the pay titles ("jogcim2.dbf" to 2016, "jogcim3.dbf") and the payroll
// settings the declaration forms expect under `berbeall` ("berbea12.dbf" to 2012, the year's own
// to 2019, "berbea20.dbf").
struct HubTablak {
    std::string ber, jogcim, berbeall;
};
HubTablak hub_tablak(int ev);

// ---- rows of the lists and the certificate ----

struct NapiSor {  // `amvlista`
    int azonosito = 0;
    std::string nev, adoazon;
    int ho = 0;
    Date datum;
    int ora = 0;
    Decimal jovedelem, belyeg;
    std::string kffogl;
};
// The day rows of the month records of one month: every day with pay or burden; the tax
// identifier from `adoazon(azonosito)` (empty when the register has none).
std::vector<NapiSor> napi_sorok(const std::vector<HoRekord>& rekordok, int ev,
                                const std::function<std::string(int)>& adoazon);

// The lists' order: the daily list by name, the monthly lists by date then name (`alkmv2`), or by
// name, tax identifier and date (`alkmv3`); names in the program's collation.
enum class ListaRend { Nev, DatumNev, NevAzonDatum };
std::vector<NapiSor> lista_sorok(std::vector<NapiSor> sorok, ListaRend rend);
// The daily list's rows of `nap`, by name. The message when the day is not of the chosen month
// (`kHonapNapja`) or nobody worked that day (`kNincsAznap`).
Result<std::vector<NapiSor>> napi_lista(const std::vector<NapiSor>& sorok, int ev, int ho, const Date& nap);
inline constexpr const char* kHonapNapja = "A kiválasztott hónap napjaiból válasszon!";
inline constexpr const char* kNincsAznap =
    "A választott napon nem volt foglalkoztatva alkalmi munkavállaló a nyilvántartás szerint!";
// The rows in a temporary table `mylista` in `folder` (the fields of `amvlista`), on its first row.
Result<table::Cursor> lista_tabla(const std::filesystem::path& folder, const std::vector<NapiSor>& sorok);

struct IgazolasSor {  // `napilista`
    Date datum;
    Decimal jovedelem, belyeg;
    int ora = 0;
    std::string kffogl;
    bool nyomtat = false;
};
// The certificate's days of one employee: months 4-12 up to 2010, every month later, in month
// order; days with pay; ticked in the chosen month; the flag cleared where the burden is 3000.
std::vector<IgazolasSor> igazolas_sorok(std::vector<HoRekord> rekordok, int ev, int valasztott_ho);

// ---- the month table ----

// The record at the cursor's position.
HoRekord olvas(const table::Record& rec);
// The same for many records of one table: the columns are found once. Without `napokkal` only the
// key, the name, the tax identifier and the totals are read (the yearly summary's fields).
class HoOlvaso {
public:
    explicit HoOlvaso(const table::Schema& schema, bool napokkal = true);
    HoRekord operator()(const table::Record& rec) const;

private:
    bool napokkal_;
    int azonosito_, ho_, nev_, adoazon_, osszjov_, osszbelyeg_, ossznap_, osszora_;
    std::array<int, kNapok> jov_{}, belyeg_{}, ora_{}, kfv_{};
};
// The record's fields for replace(); `orakkal` adds the hours (the sheet from April 2010).
table::FieldValues mezok(const HoRekord& r, bool orakkal);
// The first record of (sorsz, ho) in record order, read past the cursor's filter; its record number.
Result<std::optional<uint32_t>> keres(table::Cursor& alkmv, int sorsz, int ho);

// Every month record of an employee in record order, read through a second cursor past the
// caller's filter (the certificate's months).
Result<std::vector<HoRekord>> munkavallalo_rekordjai(const table::Cursor& alkmv, int sorsz);

// Find or create the month record on the (buffered) month table, positioned on it. A new one gets
// the key, the name and zeros; `uj` tells the caller it was appended.
struct Megnyitott {
    HoRekord rekord;
    bool uj = false;
};
Result<Megnyitott> megnyit(table::Cursor& alkmv, const Munkavallalo& m, int ho, bool orakkal);

// Writes the record back. A new record is written under the table's append lock after one more
// search on disk: when another user created the employee's month meanwhile, nothing is written
// and the error says so (the buffer is reverted).
Status ment(table::Cursor& alkmv, const HoRekord& r, bool uj, bool orakkal);
inline constexpr const char* kKozbenLetrejott =
    "Időközben egy másik felhasználó rögzítette a munkavállaló e havi adatait. Nyissa meg újra a hónapot!";

}  // namespace vexo::benefits::casual
