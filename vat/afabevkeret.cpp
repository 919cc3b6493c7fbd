/*
 * Holds the yearly differences of the VAT return as records and supplies what the forms share: row
 * splitting, periods, button states and the client block. The records are built once and found by
 * year or by form name; their values then steer afabev_hasit and the header written by
 * afabev_ugyfelblokk. AfabevAllapot follows the user's events separately and decides when printing
 * and export are open. Client data is read first by afabev_ugyfel and then written to the file
 * under the field numbers of the chosen header set.
 */
#include "vat/afabevkeret.h"

#include <array>

#include "platform/table/cursor.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/kimutatas.h"
#include "shell/periods.h"
#include "vat/afalista.h"

namespace vexo::vat {

namespace fs = std::filesystem;
using table::Cursor;
using table::OpenMode;

namespace {

// Header set, hand-over and line count keep the defaults of AfabevEv, which are those of
// 2012-2014, and ev_ig stays 0, so each record serves a single year.
AfabevEv tag(const char* nev, int ev, const char* sortabla, const char* lap1, const char* a, const char* m,
             const char* lista, const char* elotag, const char* felirat, int lapok, bool aktivalas) {
    AfabevEv e;
    e.nev = nev;
    e.ev = ev;
    e.sortabla = sortabla;
    e.rovat_oszlop = "afabev12";
    e.lap1 = lap1;
    e.nyomtatvany = a;
    e.partner_nyomtatvany = m;
    e.lista_kod = lista;
    e.partner_elotag = elotag;
    e.export_felirat = felirat;
    e.lapok = lapok;
    e.aktivalas_nyomtat = aktivalas;
    // The three years compute alike.
    e.sordef = &sordef;
    e.negalt_sor = "31";
    // The names fill AfabevZaras in member order: payable 36, deductible 76, balance 83, to pay
    // 84, reclaimable 85. The last two members stay empty, so no row is written for unpaid or
    // deferred VAT.
    e.zaras = {"36", "76", "83", "84", "85"};
    e.eva_sor = "80";
    return e;
}

// The members of the years to 2011: one page, the return file alone, the rules as data.
AfabevEv regi(const char* nev, int ev, int ev_ig, const char* sortabla, const char* oszlop,
              const char* kod, int sorok) {
    // sordef stays null, which makes afabev_hasit use the tables that the caller fills in. The
    // partner code, list code and file prefix stay empty, as these years have a single file.
    AfabevEv e;
    e.nev = nev;
    e.ev = ev;
    e.ev_ig = ev_ig;
    e.sortabla = sortabla;
    e.rovat_oszlop = oszlop;
    e.lap1 = kod;
    e.nyomtatvany = kod;
    e.export_felirat = "Exp. ABEV-be";
    e.lapok = 1;
    e.aktivalas_nyomtat = false;
    e.sorok_szama = sorok;
    // Defaults for the older years; 2009 and 2010 keep them, the other members set their own
    // values after this call.
    e.atadas = AfabevAtadas::AnykListaval;
    e.kerdes_program = "ABEV";
    return e;
}

// The year ranges of the records do not overlap, so a lookup finds at most one and their order
// does not matter. A new member must keep that.
std::vector<AfabevEv> tagok() {
    // 2013 and 2012 share one rows table, while 2014 has its own; all three read the column set in
    // tag.
    std::vector<AfabevEv> v = {
        tag("afabeva14", 2014, "afab2014.dbf", "1465", "1465A", "1465M", "1465", "1368M_", "Exp. ÁNYK-ba", 3, true),
        tag("afabeva13", 2013, "afab2012.dbf", "1365", "1365A", "1365M", "1365", "1368M_", "Exp. ABEV-be", 3, true),
        tag("afabeva12", 2012, "afab2012.dbf", "1265", "1265", "", "", "", "Exp. ABEV-be", 2, false),
    };
    for (AfabevEv& e : v) e.zaras_elotag = true;

    AfabevEv e11 = regi("afabeva11", 2011, 0, "afab2011.dbf", "afabev11", "1165", 310);
    // Each entry lists the target rows by rate code: a line booked to "04" goes to "05" with code
    // 3, to "06" with 10 and to "07" with 1, while a code not listed, such as 8, stays in "04".
    e11.hasitas = {{"04", {{3, "05"}, {10, "06"}, {1, "07"}}}, {"11", {{3, "12"}, {10, "13"}, {1, "14"}}},
                   {"20", {{10, "21"}, {1, "22"}}},             {"23", {{3, "24"}, {10, "25"}, {1, "26"}}},
                   {"63", {{3, "64"}, {10, "65"}, {1, "66"}}}, {"72", {{8, "73"}}}};
    e11.negalt_sor = "31";
    // The order is that of the struct, not of the row numbers: reclaimable is 86, and the unpaid
    // VAT row 85 comes after it.
    e11.zaras = {"36", "76", "83", "84", "86", "85", "87"};
    e11.eva_sor = "80";
    e11.fejlec = AfabevFejlec::Ev2011;
    e11.atadas = AfabevAtadas::AnykListaval;
    e11.kerdes_program = "ÁNYK";
    v.push_back(e11);

    AfabevEv e10 = regi("afabeva10", 2010, 0, "afab2010.dbf", "afabev10", "1065", 250);
    // Nearly the split of 2011, but from the third entry on the row numbers are lower, so the
    // tables cannot be shared.
    e10.hasitas = {{"04", {{3, "05"}, {10, "06"}, {1, "07"}}}, {"11", {{3, "12"}, {10, "13"}, {1, "14"}}},
                   {"19", {{10, "20"}, {1, "21"}}},             {"22", {{3, "23"}, {10, "24"}, {1, "25"}}},
                   {"59", {{3, "60"}, {10, "61"}, {1, "62"}}}, {"68", {{8, "69"}}}};
    e10.negalt_sor = "30";
    e10.zaras = {"33", "72", "79", "80", "82", "81", "83"};
    e10.eva_sor = "76";
    e10.afaszum = true;
    e10.fejlec = AfabevFejlec::Ev2009;
    v.push_back(e10);

    AfabevEv e09 = regi("afabeva9", 2009, 0, "afab2009.dbf", "afabev09", "0965", 250);
    // Codes 10 and 1 point to rows far from their base row: "04" sends code 3 to "05" but code 10
    // to "87". The table also has three-digit rows, so numbers must be compared as whole texts,
    // not by their start.
    e09.hasitas = {{"04", {{3, "05"}, {9, "06"}, {10, "87"}, {1, "88"}}},
                   {"10", {{3, "11"}, {9, "12"}, {10, "89"}, {1, "90"}}},
                   {"13", {{1, "91"}}},
                   {"14", {{1, "92"}}},
                   {"15", {{9, "16"}, {10, "93"}, {1, "94"}}},
                   {"17", {{3, "18"}, {9, "19"}, {10, "95"}, {1, "96"}}},
                   {"20", {{1, "97"}}},
                   {"52", {{3, "53"}, {9, "54"}, {10, "100"}, {1, "101"}}},
                   {"60", {{8, "61"}}}};
    e09.negalt_sor = "23";
    e09.zaras = {"26", "64", "71", "72", "74", "73", "75"};
    e09.eva_sor = "68";
    e09.afaszum = true;
    e09.fejlec = AfabevFejlec::Ev2009;
    v.push_back(e09);

    // Books of every year from 2000 to 2008 file as the return 0865.
    AfabevEv e2 = regi("afabeva2", 2000, 2008, "afab2000.dbf", "afabev", "0865", 196);
    // Books of 2000 to 2003 use hasitas_elotte, those of 2004 to 2008 hasitas. Code 1 on row "03"
    // goes to "07" in 2003; in 2004 "03" has no entry and the line stays there.
    e2.hasitas_hatar = 2004;
    e2.hasitas_elotte = {{"03", {{2, "05"}, {1, "07"}, {4, "08"}}}, {"40", {{2, "42"}, {1, "44"}}}};
    e2.hasitas = {{"04", {{3, "05"}, {6, "06"}, {2, "07"}, {9, "08"}, {1, "09"}}},
                  {"13", {{3, "14"}, {2, "15"}, {9, "16"}, {1, "17"}}},
                  {"20", {{1, "21"}}},
                  {"22", {{2, "23"}, {9, "24"}, {1, "25"}}},
                  {"26", {{3, "27"}, {2, "28"}, {9, "29"}, {1, "30"}}},
                  {"31", {{2, "32"}, {9, "33"}, {1, "34"}}},
                  {"66", {{3, "67"}, {6, "68"}, {2, "69"}, {9, "70"}, {1, "71"}}},
                  {"77", {{8, "78"}}}};
    e2.negalt_sor = "65";
    e2.zaras = {"38", "82", "89", "90", "92", "91", "93"};
    e2.eva_sor = "86";
    e2.afaszum = true;
    e2.fejlec = AfabevFejlec::Ev2000;
    // With this off, bevallas_fajl composes the info line from the trimmed name itself instead of
    // calling impinfo.
    e2.info_es = false;
    e2.atadas = AfabevAtadas::Valaszto;
    v.push_back(e2);

    // The return up to 1999: the rows table names the ledger-code ranges itself.
    AfabevEv el = regi("afabeval", 0, 1999, "afabeval.dbf", "", "", 0);
    // The form code passed above is empty, so the page caption has to be set separately; the empty
    // code and button caption mark a member without export.
    el.lap1 = "ÁFA";
    el.export_felirat.clear();
    el.atadas = AfabevAtadas::Anyk;
    el.tartomanyos = true;
    el.mentes_sor = "07";
    // The empty third name means that the balance itself has no row here; only its payable (27) or
    // reclaimable (28) form is written.
    el.zaras = {"10", "20", "", "27", "28"};
    v.push_back(el);
    return v;
}

}  // namespace

// A split function takes precedence over the tables and gets the row number as it came, untrimmed.
std::string afabev_hasit(const AfabevEv& tag, std::string_view sor, int afakod, int ev) {
    if (tag.sordef) return tag.sordef(sor, afakod, ev);
    const std::string r = shell::text::trim(sor);
    // A limit of 0 means that there is no earlier table, so hasitas applies whatever the year.
    const auto& tabla = tag.hasitas_hatar && ev < tag.hasitas_hatar ? tag.hasitas_elotte : tag.hasitas;
    for (const SorHasitas& h : tabla) {
        if (h.sor != r) continue;
        for (const auto& [kod, cel] : h.kulcsok)
            if (kod == afakod) return cel;
        // The row was found but has no entry for this rate. A row stands only once in a table, so
        // the search ends and the line stays in its own row.
        break;
    }
    return r;
}

std::string sor_felirat(std::string_view sorszam, std::string_view sornev) {
    std::string n = shell::text::trim(sornev);
    if (!n.empty()) return n;
    const std::string sz = shell::text::trim(sorszam);
    // With both texts blank the caption is empty, not a lone ". sor".
    return sz.empty() ? std::string() : sz + ". sor";
}

namespace {

const std::vector<AfabevEv>& evek() {
    // Built on the first call and never changed afterwards, so the pointers that afabev_tag and
    // afabev_ev return stay valid while the program runs.
    static const std::vector<AfabevEv> e = tagok();
    return e;
}

}  // namespace

const AfabevEv* afabev_tag(std::string_view nev) {
    for (const AfabevEv& e : evek())
        if (nev == e.nev) return &e;
    return nullptr;
}

const AfabevEv* afabev_ev(int ev) {
    // Needed because the oldest member's range begins at 0: without this check a missing year
    // would open the form of 1999 and earlier.
    if (ev <= 0) return nullptr;
    // An ev_ig of 0 narrows the range to the one year: 2013 matches only 2013, while 2005 falls
    // into 2000 to 2008.
    for (const AfabevEv& e : evek())
        if (ev >= e.ev && ev <= (e.ev_ig ? e.ev_ig : e.ev)) return &e;
    return nullptr;
}

AfabevIdoszak AfabevIdoszak::valaszt(int pozicio, int ev) {
    // A position outside the list falls back to the first entry, January, instead of failing;
    // period_of counts from 0, hence the subtraction below.
    if (pozicio < 1 || pozicio > shell::kPeriodCount) pozicio = 1;
    shell::Period p = shell::period_of(pozicio - 1, ev);
    return {pozicio, p.tol, p.ig};
}

char AfabevIdoszak::fajta() const {
    // Tested before the quarters, since 17 is not divisible by 4 and would otherwise pass as a
    // month. The quarters stand at 4, 8, 12 and 16.
    if (pozicio == 17) return 'E';
    if (pozicio % 4 == 0) return 'N';
    return 'H';
}

std::string AfabevIdoszak::szoveg() const { return shell::idoszak_szoveg(tol, ig); }

// Also run by the constructor. It forgets the last computed period, but the printing rule given at
// construction stays.
void AfabevAllapot::nyitas() {
    g_ = AfabevGombok{};
    fazis_ = Fazis::NemSzamolt;
    szamolt_.reset();
}

// The last computed period and the opened pages are kept, as they still show the earlier result. A
// form that has not computed yet stays in NemSzamolt, which keeps lap_aktivalas from enabling
// printing with nothing to print.
void AfabevAllapot::valtozik() {
    g_.rendezes = true;
    g_.nyomtatas = false;
    g_.exportal = false;
    if (fazis_ == Fazis::Szamolt) fazis_ = Fazis::Valtozott;
}

void AfabevAllapot::idoszak_valasztas(int pozicio) {
    valtozik();
    // Choosing a month or quarter closes the date inputs again, since the list then sets both
    // dates.
    g_.datumok = pozicio == 17;
}

void AfabevAllapot::datum_valtozas() { valtozik(); }

void AfabevAllapot::szamitas_vege(const AfabevIdoszak& p) {
    g_.rendezes = false;
    g_.nyomtatas = true;
    g_.exportal = true;
    g_.lapok = true;
    fazis_ = Fazis::Szamolt;
    // The computed period is stored apart from the dates on the form, so later edits do not alter
    // what the export refers to.
    szamolt_ = p;
}

// After a computation and a date change, opening page 1 brings printing back while export stays
// off; page 3 changes nothing.
void AfabevAllapot::lap_aktivalas(int lap) {
    // Printing shows the last computation, so it may come back before the next one; the
    // export waits for a computation of the dates shown.
    if (aktivalas_nyomtat_ && (lap == 1 || lap == 2) && fazis_ != Fazis::NemSzamolt) g_.nyomtatas = true;
}

Result<AfabevUgyfel> afabev_ugyfel(const fs::path& data, std::string_view aktazon) {
    auto ny = shell::ugyfel_adatok(data, aktazon);
    if (!ny) return ny.error();
    AfabevUgyfel u;
    u.alap = cashbook::kata_ugyfel_of(*ny, shell::text::trim(aktazon));
    u.nev_t = ny->nev_t;
    u.nev_v = ny->nev_v;
    u.nev_k = ny->nev_k;
    u.kadoszam = ny->kadoszam;
    u.bank = ny->bank;
    u.bankszla = ny->bankszla;
    // The error code overload makes a folder that cannot be examined count as having no table
    // instead of throwing. Both spellings are tried for file systems that distinguish case.
    std::error_code ec;
    u.ktjelleg_van = fs::exists(data / "ktjelleg.dbf", ec) || fs::exists(data / "KTJELLEG.DBF", ec);
    return u;
}

namespace {

// The account number is held as three groups of eight digits joined by hyphens, in a field of 26
// characters; the lines take its parts untrimmed, so a blank account gives 8 and 16 blanks and an
// account of two groups ends its second line in 8 blanks.
std::pair<std::string, std::string> szamlaszam(const std::string& bankszla) {
    std::string szla = bankszla;
    // Padding keeps the substr calls below within the text: without it a blank account would throw
    // at position 9. "11111111-22222222-33333333" gives "11111111" and "2222222233333333".
    if (szla.size() < 26) szla.resize(26, ' ');
    return {szla.substr(0, 8), szla.substr(9, 8) + szla.substr(szla.size() - 8)};
}

// The older sets (2009-2010 and 2000-2008): the whole name, the seat (the street type always
// written, empty without ktjelleg.dbf), the tax number (and from 2009 the tax identifier), the
// bank, signing and the period; fields in the order given.
struct RegiMezok {
    // An empty adoazon or fajta means that the set has no such field and its line is left out; the
    // other names must be filled.
    const char *nev, *cim, *adoszam, *adoazon, *bank, *szla1, *szla2, *hely, *kelt, *tol, *ig, *fajta;
};

void regi_blokk(shell::ImpFajl& f, const AfabevUgyfel& u, const AfabevIdoszak& p, const Date& ma, const RegiMezok& m) {
    const cashbook::KataUgyfel& a = u.alap;
    f.szoveg(m.nev, a.nev);
    const std::string ktjelleg = u.ktjelleg_van ? a.ktjelleg : std::string();
    const std::string* ertek[] = {&a.irsz, &a.varos, &a.cim_ktnev, &ktjelleg, &a.cim_hsz,
                                  &a.cim_ep, &a.cim_lh, &a.cim_em, &a.cim_ajto};
    // The nine parts of the address take consecutive numbers from m.cim, so it must be numeric and
    // the order of ertek must not change: 9048 gives 9048 to 9056.
    const int elso = std::stoi(m.cim);
    for (int i = 0; i < 9; ++i) f.szoveg(std::to_string(elso + i), *ertek[i]);
    f.azonosito(m.adoszam, a.adoszam);
    if (*m.adoazon) f.azonosito(m.adoazon, a.adoazon);
    f.szoveg(m.bank, u.bank);
    auto [szla1, szla2] = szamlaszam(u.bankszla);
    // Written with nyers rather than szoveg because the blanks of a missing group belong to the
    // value.
    f.nyers(m.szla1, szla1);
    f.nyers(m.szla2, szla2);
    f.szoveg(m.hely, a.varos);
    f.datum(m.kelt, ma);
    f.datum(m.tol, p.tol);
    f.datum(m.ig, p.ig);
    if (*m.fajta) f.szoveg(m.fajta, std::string(1, p.fajta()));
}

}  // namespace

void afabev_ugyfelblokk(shell::ImpFajl& f, const AfabevUgyfel& u, const AfabevIdoszak& p, const Date& ma,
                        AfabevFejlec fejlec) {
    // The two older sets have their own field numbers and line order, so they return here; the
    // code below serves only 2011 and 2012-2014.
    if (fejlec == AfabevFejlec::Ev2009)
        return regi_blokk(f, u, p, ma, {"7635", "9048", "7632", "7633", "7671", "7669", "7670", "7692", "7693", "7650", "7651", "7654"});
    if (fejlec == AfabevFejlec::Ev2000)
        return regi_blokk(f, u, p, ma, {"6514", "6515", "6512", "", "6145", "6212", "5266", "5302", "5303", "5286", "5287", ""});
    const cashbook::KataUgyfel& a = u.alap;
    f.azonosito("23953", a.adoszam);
    f.azonosito("23954", a.adoazon);
    // 2011 names a person by the parts of the name, a company (no family or given name) whole.
    if (fejlec == AfabevFejlec::Ev2011 && !(u.nev_v.empty() && u.nev_k.empty())) {
        f.szoveg("23959", u.nev_t);
        f.szoveg("23960", u.nev_v);
        f.szoveg("23961", u.nev_k);
    } else {
        f.szoveg("23963", a.nev);
    }
    // Writes the address from a given first number. Without the street type table the fourth
    // number is skipped, not reused, so the house number keeps its place at elso + 4.
    auto cim = [&](int elso) {
        const std::string* ertek[] = {&a.irsz, &a.varos, &a.cim_ktnev, &a.ktjelleg, &a.cim_hsz,
                                      &a.cim_ep, &a.cim_lh, &a.cim_em, &a.cim_ajto};
        for (int i = 0; i < 9; ++i) {
            if (i == 3 && !u.ktjelleg_van) continue;
            f.szoveg(std::to_string(elso + i), *ertek[i]);
        }
    };
    cim(23966);
    // The mailing address is filled with the same seat data, under 23977 to 23985.
    cim(23977);
    f.azonosito("23987", a.telefon);
    f.szoveg("23986", a.kapcsolat);
    f.szoveg("23990", u.bank);
    auto [szla1, szla2] = szamlaszam(u.bankszla);
    f.nyers("23988", szla1);
    f.nyers("23989", szla2);
    f.szoveg("24007", a.varos);
    f.datum("24008", ma);
    f.datum("23335", p.tol);
    f.datum("23336", p.ig);
    // Restricted to Ev2012 because the header set of 2011 has no mark for the community tax
    // number.
    if (fejlec == AfabevFejlec::Ev2012) f.jelolo("3077", !shell::text::trim(u.kadoszam).empty());
    f.szoveg("23339", std::string(1, p.fajta()));
}

}  // namespace vexo::vat
