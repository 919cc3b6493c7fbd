/*
 * Builds the fixed-width records of one fund's monthly return, writes them to a medium as a
 * control file and an employer folder, and reads them back for checks and for the printed summary
 * page. A snapshot from beadas feeds the record builders, and egyedi_ir or Csoportos::hozzaad
 * writes the finished bytes inside shell::mappa_zarva. Writers and readers share column positions,
 * so a changed width must be followed in vezerlo_olvas, osszesito_olvas and the second
 * osszesito_lap. In the group dialog ellenoriz must succeed before hozzaad, because it loads the
 * state the addition builds on.
 */
#include "pension/fajlkeszlet.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "shell/hordozo.h"
#include "platform/core/codepage.h"
#include "platform/core/letters.h"
#include "platform/core/path.h"
#include "platform/core/safefile.h"
#include "platform/core/wholefile.h"
#include "shell/filedialog.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"
#include "shell/mappazar.h"
#include "platform/expr/picture.h"
#include "shell/prompter.h"

namespace vexo::pension {

namespace fs = std::filesystem;
using shell::Ikon;
using shell::text::trim;

namespace {

// A fixed-width record being built, in code page 1250. `kie` names whose record it is in an
// error ("" the employer's).
class Sor {
public:
    explicit Sor(std::string kie) : kie_(std::move(kie)) {}

    // Text: trimmed, left-aligned, padded with blanks; longer text is cut to the width.
    void szoveg(std::string_view utf8, int w) {
        // Conversion comes before measuring: code page 1250 has one byte for a character, so the
        // width in bytes is the width in characters and no accented letter is cut in half. Text
        // that cannot be converted gives a blank field.
        auto b = from_utf8(trim(shell::szokozzel(utf8)), CodePage::Cp1250, true);
        std::string s = b ? *b : std::string();
        if (int(s.size()) > w) s.resize(size_t(w));
        s.append(size_t(w) - s.size(), ' ');
        bytes += s;
    }
    // A code, an identifier or an account: trimmed, right-aligned; wider than the field is an error.
    Status jobb(std::string_view utf8, int w, std::string_view mezo) {
        auto b = from_utf8(trim(shell::szokozzel(utf8)), CodePage::Cp1250, true);
        std::string s = b ? *b : std::string();
        // A cut code or amount would read as another plausible value, so here, unlike in szoveg, a
        // text that is too long ends in an error. The width is measured after trimming and
        // conversion.
        if (int(s.size()) > w) return tul(mezo, trim(utf8), w);
        bytes += std::string(size_t(w) - s.size(), ' ') + s;
        return {};
    }
    // A whole number (rounded), a minus sign when negative.
    Status szam(const Decimal& d, int w, std::string_view mezo) {
        // The minus sign takes a column: with a width of 7, -123456 just fits and -1234567 is
        // refused. An invalid decimal is written as 0.
        return jobb(d.is_valid() ? d.round(0).to_string() : std::string("0"), w, mezo);
    }
    // A rate: six places, three decimals, a point.
    Status szazalek(const Decimal& d, std::string_view mezo) {
        // A rate of 2 becomes "2.000" with one blank before it. A rate of 100 would need seven
        // characters and is refused, so 99.999 is the highest that fits.
        return jobb((d.is_valid() ? d : Decimal(0)).round(3).to_string(3), 6, mezo);
    }
    // An empty date still takes its eight columns, because the fields behind it are found by
    // position.
    void datum(const Date& d) { bytes += d.is_empty() ? std::string(8, ' ') : d.dtos(); }
    void ures(int w) { bytes.append(size_t(w), ' '); }
    // Appended as given, without conversion, padding or a width check: the caller must pass
    // exactly as many bytes as the field has.
    void szo(std::string_view s) { bytes += s; }

    std::string bytes;

private:
    Status tul(std::string_view mezo, std::string_view ertek, int w) const {
        std::string ki = kie_.empty() ? std::string("Az összesítő") : trim(kie_) + ":";
        return Error(ErrorKind::Overflow, ki + " a(z) " + std::string(mezo) + " értéke (" + std::string(ertek) +
                                              ") nem fér el a fájlban (legfeljebb " + std::to_string(w) +
                                              " karakter). A fájlok nem készültek el.");
    }
    std::string kie_;
};

bool adoszamos(const Munkaltato& m) { return !trim(m.m_adosz).empty(); }
// The tax number wins when both are filled in. The marks "1"/"8" and "F"/"T" of the records come
// from the same adoszamos test, so they agree with the identifier chosen here.
std::string azonosito(const Munkaltato& m) { return adoszamos(m) ? trim(m.m_adosz) : trim(m.m_adoazon); }

Error nincs_idoszak() {
    return Error(ErrorKind::Invalid,
                 "A bevallásnak nincs bevallási időszaka: válasszon hónapot a bevallásban! A fájlok nem készültek el.");
}

std::string five(int n) { return shell::strzero(Decimal(n), 5); }

std::string utf8_of(std::string_view cp1250) {
    auto u = to_utf8(cp1250, CodePage::Cp1250);
    return u ? *u : std::string(cp1250);
}

// The characters [from, from+len) of a record (positions from 1); as many as it holds.
std::string_view resz(std::string_view s, size_t pos, size_t len) {
    // A start behind the end gives an empty view where substr would throw. The result points into
    // the record, which must outlive it.
    if (pos < 1 || pos - 1 >= s.size()) return {};
    return s.substr(pos - 1, len);
}

// A file of the medium as it lies: never through a link, only a regular file.
Result<std::string> olvas(const fs::path& p) {
    auto f = safe::open_file(p.string());
    if (!f) {
        // An Invalid error keeps its own message; the others get one that names the path and
        // carries the system error number on.
        if (f.error().kind == ErrorKind::Invalid) return f.error();
        return Error(ErrorKind::Io, "A(z) " + p.string() + " fájl nem olvasható.", f.error().sys_errno);
    }
    auto s = safe::read_all(*f, p.string());
    if (!s) return Error(ErrorKind::Io, "A(z) " + p.string() + " fájl nem olvasható.", s.error().sys_errno);
    return s;
}

// The first line of a file, without its CR LF.
std::string_view elso_sor(std::string_view b) {
    size_t e = b.find_first_of("\r\n");
    return e == std::string_view::npos ? b : b.substr(0, e);
}

std::string csoportok(std::string_view szamla) {
    // Everything but digits is dropped first, so an account typed with or without hyphens prints
    // the same. Sixteen digits fill two groups and leave the third as eight blanks.
    std::string d = shell::csakszam(szamla);
    auto g = [&](size_t i) {
        std::string s = i < d.size() ? d.substr(i, 8) : std::string();
        s.append(8 - s.size(), ' ');
        return s;
    };
    return g(0) + "-" + g(8) + "-" + g(16);
}

std::string adoszam_kep(std::string_view a) {
    std::string d = shell::csakszam(a);
    if (d.empty()) return {};
    // The padding keeps the three cuts below inside the string: 12345678142 gives "12345678-1-42",
    // and a shorter number ends in blanks.
    d.resize(std::max<size_t>(d.size(), 11), ' ');
    return d.substr(0, 8) + "-" + d.substr(8, 1) + "-" + d.substr(9, 2);
}

// A number of the file through its picture: the file keeps the point (the screen and the printouts
// write the decimal comma); too wide for the picture, asterisks.
std::string kep(const Decimal& d, const char* picture) {
    auto s = expr::transform(Value(d.is_valid() ? d : Decimal(0)), picture);
    return s ? *s : std::string(std::string_view(picture).size(), '*');
}

std::string kep(std::string_view szam, const char* picture) {
    auto d = Decimal::parse(trim(szam));
    // Text that does not parse as a number is shown trimmed, as it stands in the file.
    return d ? kep(*d, picture) : trim(szam);
}

std::string szaz_kep(const Decimal& d) { return kep(d, "99.999") + " %"; }

std::string idoszak_kep(std::string_view per) {
    return per.size() >= 6 ? std::string(per.substr(0, 4)) + "." + std::string(per.substr(4, 2)) : std::string(per);
}

std::string datum_kep(std::string_view dtos) {
    auto d = Date::from_dtos(dtos);
    return d ? d->to_string() : std::string();
}

// A file of the medium found whatever the case of its name.
fs::path megtalal(const fs::path& p) { return fs::path(resolve_nocase(p.string())); }

}  // namespace

Beadas beadas(const Bevallas& b, size_t index) {
    Beadas out;
    // An index outside the fund rows throws here. The fund, the employer and the members are
    // copied, so later edits in the form do not reach a snapshot already taken.
    out.p = b.penztarak.at(index);
    out.m = b.munkalt;
    for (size_t i : tagjai(b, out.p.kod)) out.tagok.push_back(b.tagok[i]);
    return out;
}

std::optional<Nevek> nevek(std::string_view per, int k) {
    // The digit test has to come before std::stoi, which throws on text without a number. Callers
    // take the missing result as a sign that the return has no valid month.
    if (per.size() != 6 || shell::csakszam(per) != per) return std::nullopt;
    const int ho = std::stoi(std::string(per.substr(4, 2)));
    if (ho < 1 || ho > 12 || k < 1 || k > 99999) return std::nullopt;
    // For "200603" and 7 the control file is BEVA0603.001, the folder F00007, and the two file
    // names begin with B00007. The names used on the medium have a capital F6 or T6, those written
    // into the records a small f6 or t6.
    const std::string mmm = shell::honaprov(ho), n = five(k);
    return Nevek{"BEVA" + std::string(per.substr(2, 4)) + ".001",
                 "F" + n,
                 "B" + n + "F6." + mmm,
                 "B" + n + "T6." + mmm,
                 "B" + n + "f6." + mmm,
                 "B" + n + "t6." + mmm};
}

int elteresek(const Beadas& b) {
    return int(std::count_if(b.tagok.begin(), b.tagok.end(), [](const Tag& t) { return t.elteres(); }));
}

Result<std::string> vezerlo_rekord(const Beadas& b, int k) {
    auto n = nevek(b.p.idoszak, k);
    if (!n) return nincs_idoszak();
    Sor s("");
    s.szoveg(b.p.idoszak, 6);
    s.szoveg(b.m.m_asz, 100);
    s.szoveg(b.m.m_asztel, 20);
    s.szoveg(b.p.nev, 100);
    VEXO_TRY(s.jobb(b.p.kod, 4, "pénztárkód"));
    VEXO_TRY(s.jobb(shell::csakszam(b.p.szlaszam), 24, "pénztár bankszámlaszáma"));
    s.datum(b.m.m_datum);
    s.szoveg(b.p.bevtip, 1);
    s.szo("2");
    s.szo("BF330");
    // This count stands in columns 270-273 and the names follow from 274, twelve characters each.
    // vezerlo_olvas and hozzaad work with the same numbers.
    VEXO_TRY(s.szam(Decimal(k), 4, "foglalkoztatók száma"));
    for (int i = 1; i <= k; ++i) s.szo(nevek(b.p.idoszak, i)->osszesito_r);
    return s.bytes + "\r\n";
}

Result<std::string> osszesito_rekord(const Beadas& b, int k) {
    auto n = nevek(b.p.idoszak, k);
    if (!n) return nincs_idoszak();
    const Munkaltato& m = b.m;
    const Penztar& p = b.p;
    Sor s("");
    // This mark and the identifier behind it form the key that osszesito_olvas puts together again
    // and hozzaad compares, so that an employer is not added twice.
    s.szo(adoszamos(m) ? "1" : "8");
    VEXO_TRY(s.jobb(azonosito(m), 11, "adószám"));
    VEXO_TRY(s.jobb(shell::csakszam(m.m_bankszam), 24, "munkáltató bankszámlaszáma"));
    s.szoveg(m.m_nev, 100);
    s.ures(17);
    s.szo(adoszamos(m) ? "F" : "T");
    VEXO_TRY(s.jobb(m.m_bej_ir, 5, "irányítószám"));
    s.szoveg(m.m_bej_t, 30);
    s.szoveg(m.m_bej_utca, 40);
    s.szoveg(m.m_kap_nev, 30);
    s.szoveg(m.m_kap_tel, 20);
    s.szoveg(p.nev, 100);
    VEXO_TRY(s.jobb(p.kod, 4, "pénztárkód"));
    VEXO_TRY(s.jobb(shell::csakszam(p.szlaszam), 24, "pénztár bankszámlaszáma"));
    // ptszam is the count stored in the fund row, not the size of tagok, so it must be up to date
    // when the snapshot is taken.
    VEXO_TRY(s.szam(Decimal(p.ptszam), 5, "pénztártagok száma"));
    s.ures(20);
    VEXO_TRY(s.szam(p.jara, 10, "járulékalap összesen"));
    VEXO_TRY(s.szam(p.tagdij, 12, "tagdíj összesen"));
    VEXO_TRY(s.szam(p.mvkieg, 10, "munkavállalói kiegészítés összesen"));
    VEXO_TRY(s.szam(p.makieg, 10, "munkáltatói kiegészítés összesen"));
    VEXO_TRY(s.szazalek(p.maszaz, "munkáltatói kiegészítés mértéke"));
    VEXO_TRY(s.szam(p.kespot, 10, "késedelmi pótlék"));
    VEXO_TRY(s.szam(p.befiz, 10, "befizetendő"));
    VEXO_TRY(s.szam(p.visszater, 10, "visszatérítési igény"));
    VEXO_TRY(s.szam(p.visszaut, 10, "visszaigénylendő összeg"));
    s.szoveg(p.idoszak, 6);
    s.datum(m.m_datum);
    s.szoveg(p.bevtip, 1);
    s.szo(n->tagfajl_r);
    // The member file holds an extra record for a member with a second set: a ptszam of 10 with
    // two such members gives 12.
    VEXO_TRY(s.szam(Decimal(p.ptszam + elteresek(b)), 5, "rekordok száma"));
    s.ures(31);
    s.szoveg(p.bevjell, 1);
    s.szoveg(p.bevfaj, 1);
    s.szoveg(m.m_kmnev, 100);
    // These blanks bring the record to 778 characters, the least that osszesito_olvas accepts.
    s.ures(93);
    return s.bytes + "\r\n";
}

namespace {

// Appends one record of 163 characters and a CR LF. The numbers in the field names are its
// columns, so an error message points to the place in the record. With `masodik` the amounts, the
// dates and the jogcim code come from the e_ values, while the member's name, TAJ number and legal
// relationship stay the same.
Status tag_rekord(Sor& s, const Beadas& b, const Tag& t, bool masodik) {
    VEXO_TRY(s.jobb(t.a_taj, 9, "TAJ szám"));
    s.szoveg(t.a_nev, 40);
    s.szo(adoszamos(b.m) ? "1" : "8");
    VEXO_TRY(s.jobb(azonosito(b.m), 11, "adószám"));
    s.szoveg(t.a_forg_jc, 2);
    s.szoveg(b.p.idoszak, 6);
    const Decimal& alap = masodik ? t.e_j_alap : t.a_j_alap;
    const Decimal& tagdij = masodik ? t.e_tagdij_f : t.a_tagdij_f;
    const Decimal& munk = masodik ? t.e_munk_f : t.a_munk_f;
    const Decimal& mv = masodik ? t.e_mv_f : t.a_mv_f;
    VEXO_TRY(s.szam(alap, 8, masodik ? "eltérő járulékalap (70-77.)" : "járulékalap (70-77.)"));
    VEXO_TRY(s.szam(tagdij, 7, masodik ? "eltérő tagdíj (78-84.)" : "tagdíj (78-84.)"));
    VEXO_TRY(s.szam(munk, 7, masodik ? "eltérő munkáltatói kiegészítés (85-91.)" : "munkáltatói kiegészítés (85-91.)"));
    VEXO_TRY(s.szazalek(t.a_mv_s, "munkavállalói kiegészítés mértéke (92-97.)"));
    VEXO_TRY(s.szam(mv, 7, masodik ? "eltérő munkavállalói kiegészítés (98-104.)" : "munkavállalói kiegészítés (98-104.)"));
    VEXO_TRY(s.szam(tagdij + munk + mv, 7,
                    masodik ? "eltérő tagdíj és kiegészítések összege (105-111.)" : "tagdíj és kiegészítések összege (105-111.)"));
    s.datum(masodik ? t.e_k_datum : t.a_k_datum);
    s.datum(masodik ? t.e_v_datum : t.a_v_datum);
    s.szoveg(masodik ? t.e_jogcim : t.a_jogcim, 2);
    s.datum(b.m.m_datum);
    VEXO_TRY(s.jobb(b.p.kod, 4, "pénztárkód"));
    s.ures(20);
    s.szo(masodik ? "I" : "N");
    s.szo(t.a_ekho ? "I" : "N");
    s.szo("\r\n");
    return {};
}

}  // namespace

Result<std::string> tag_rekordok(const Beadas& b) {
    // Number 1 serves just to test the period; no employer number enters the member records.
    if (!nevek(b.p.idoszak, 1)) return nincs_idoszak();
    std::string out;
    for (const Tag& t : b.tagok) {
        Sor s(trim(t.a_nev).empty() ? std::string("A név nélküli tag") : t.a_nev);
        // The second record goes into the same buffer right behind the first, so the two stay
        // together. A snapshot without members gives an empty string, not an error.
        VEXO_TRY(tag_rekord(s, b, t, false));
        if (t.elteres()) VEXO_TRY(tag_rekord(s, b, t, true));
        out += s.bytes;
    }
    return out;
}

Result<Vezerlo> vezerlo_olvas(std::string_view bytes, std::string_view fajl) {
    auto serult = [&] { return Error(ErrorKind::Format, "A(z) " + std::string(fajl) + " vezérlőfájl sérült."); };
    const std::string_view sor = elso_sor(bytes);
    // 273 characters are the fixed part in front of the name list; a shorter line cannot hold the
    // count field.
    if (sor.size() < 273) return serult();
    Vezerlo v;
    v.sor = std::string(sor);
    v.idoszak = std::string(resz(sor, 1, 6));
    v.asz = trim(utf8_of(resz(sor, 7, 100)));
    v.asztel = trim(utf8_of(resz(sor, 107, 20)));
    v.penztar_nev = trim(utf8_of(resz(sor, 127, 100)));
    v.penztar_kod = trim(resz(sor, 227, 4));
    v.szlaszam = trim(resz(sor, 231, 24));
    v.datum = std::string(resz(sor, 255, 8));
    v.bevtip = std::string(resz(sor, 263, 1));
    const std::string db = trim(resz(sor, 270, 4));
    // Four columns limit the count to 9999, and std::stoi gets nothing but digits.
    if (db.empty() || shell::csakszam(db) != db) return serult();
    v.darab = std::stoi(db);
    // The line must be long enough for its own count: two employers need 273 + 24 = 297
    // characters. This way each stored name has its full twelve characters; anything behind the
    // last one is ignored.
    if (273 + size_t(v.darab) * 12 > sor.size()) return serult();
    for (int i = 0; i < v.darab; ++i) v.nevek.emplace_back(resz(sor, 274 + size_t(i) * 12, 12));
    // ellenoriz uses nevek(v->idoszak, k) without testing the result, so a bad period has to be
    // turned away here.
    if (!nevek(v.idoszak, 1)) return serult();
    return v;
}

Result<OsszesitoAdat> osszesito_olvas(std::string_view bytes, std::string_view fajl) {
    const std::string_view sor = elso_sor(bytes);
    if (sor.size() < 778)
        return Error(ErrorKind::Format, "A(z) " + std::string(fajl) + " összesítő fájl sérült.");
    OsszesitoAdat o;
    o.azonosito = std::string(resz(sor, 1, 1)) + trim(resz(sor, 2, 11));
    o.nev = trim(utf8_of(resz(sor, 37, 100)));
    // The whole line is kept, because the second osszesito_lap cuts the remaining fields from it
    // by position.
    o.bytes = std::string(sor);
    return o;
}

std::vector<std::string> osszesito_lap(const Beadas& b, int k) {
    auto n = nevek(b.p.idoszak, k);
    const Munkaltato& m = b.m;
    const Penztar& p = b.p;
    // An index is a place on the page, and the overload that reads the medium fills the same
    // places; a value moved here must move there too.
    std::vector<std::string> l(27);
    // Without a valid period the two file names stay empty, and the rest of the page is still
    // filled.
    l[0] = n ? "\\" + n->mappa + "\\" + n->osszesito : std::string();
    l[1] = idoszak_kep(p.idoszak);
    l[2] = m.m_datum.to_string();
    l[3] = trim(p.bevtip) == "T" ? "TAGDÍJ BEVALLÁS" : "TAGDÍJ PÓTBEVALLÁS";
    l[4] = trim(m.m_nev);
    l[5] = csoportok(m.m_bankszam);
    l[6] = trim(m.m_bej_ir) + " " + trim(m.m_bej_t) + " " + trim(m.m_bej_utca);
    l[7] = adoszam_kep(m.m_adosz);
    l[8] = trim(m.m_kap_nev);
    l[9] = trim(m.m_kap_tel);
    l[10] = trim(m.m_asz);
    l[11] = trim(m.m_asztel);
    l[12] = adoszam_kep(m.m_aszasz);
    l[13] = trim(p.nev);
    l[14] = trim(p.kod);
    l[15] = csoportok(p.szlaszam);
    l[16] = kep(Decimal(p.ptszam), "9 999");
    l[17] = kep(p.jara, "999 999 999 999");
    l[18] = kep(p.tagdij, "999 999 999");
    l[19] = kep(p.mvkieg, "999 999 999");
    l[20] = kep(p.makieg, "999 999 999");
    l[21] = szaz_kep(p.maszaz);
    l[22] = kep(p.kespot.round(0), "999 999 999");
    l[23] = kep(p.befiz, "999 999 999");
    l[24] = kep(p.visszater, "999 999 999");
    l[25] = kep(p.visszaut, "999 999 999");
    l[26] = n ? n->tagfajl : std::string();
    return l;
}

std::vector<std::string> osszesito_lap(const Vezerlo& v, const OsszesitoAdat& o, std::string_view nev) {
    const std::string_view s = o.bytes;
    auto szoveg = [&](size_t pos, size_t len) { return trim(utf8_of(resz(s, pos, len))); };
    std::vector<std::string> l(27);
    const std::string nagy = upper_case(nev);
    // The folder is rebuilt from characters 2-6 of the file name: "B00007f6.abc" gives
    // "\F00007\B00007F6.ABC".
    l[0] = "\\F" + std::string(resz(nagy, 2, 5)) + "\\" + nagy;
    l[1] = idoszak_kep(v.idoszak);
    l[2] = datum_kep(v.datum);
    l[3] = trim(v.bevtip) == "T" ? "TAGDÍJ BEVALLÁS" : "TAGDÍJ PÓTBEVALLÁS";
    l[4] = szoveg(37, 100);
    l[5] = csoportok(resz(s, 13, 24));
    l[6] = szoveg(155, 5) + " " + szoveg(160, 30) + " " + szoveg(190, 40);
    l[7] = adoszam_kep(resz(s, 2, 11));
    l[8] = szoveg(230, 30);
    l[9] = szoveg(260, 20);
    l[10] = v.asz;
    l[11] = v.asztel;
    // Index 12 stays empty: neither the control record nor the summary record carries m_aszasz.
    l[13] = v.penztar_nev;
    l[14] = v.penztar_kod;
    l[15] = csoportok(v.szlaszam);
    // The positions from here on are those osszesito_rekord produces: the member count in 408-412,
    // twenty blanks, then the amounts from 433.
    l[16] = kep(resz(s, 408, 5), "9 999");
    l[17] = kep(resz(s, 433, 10), "999 999 999 999");
    l[18] = kep(resz(s, 443, 12), "999 999 999");
    l[19] = kep(resz(s, 455, 10), "999 999 999");
    l[20] = kep(resz(s, 465, 10), "999 999 999");
    auto sz = Decimal::parse(trim(resz(s, 475, 6)));
    l[21] = sz ? szaz_kep(*sz) : trim(resz(s, 475, 6));
    l[22] = kep(resz(s, 481, 10), "999 999 999");
    l[23] = kep(resz(s, 491, 10), "999 999 999");
    l[24] = kep(resz(s, 501, 10), "999 999 999");
    l[25] = kep(resz(s, 511, 10), "999 999 999");
    l[26] = upper_case(trim(resz(s, 536, 12)));
    return l;
}

namespace {

// The files of a run as one set on the medium (platform's WholeFiles with the medium's root):
// the employer's folder is made with its files in a work folder and renamed into place whole,
// and the control file goes in with them by the same list, so that the medium holds the old set
// or the new one, never a half employer or a folder that the check would take for a data supply.
// A run killed on the way is finished (or its work removed) by the next run or check.
Status ir(const fs::path& gyoker, const std::vector<std::pair<fs::path, std::string>>& fajlok) {
    WholeFiles w(gyoker.string());
    auto hiba = [](const Error& e) {
        // The error kind is passed on, so a caller can still tell one cause from another; just the
        // text gets the introduction.
        return Error(e.kind, "A fájlok nem készültek el, a helyen a korábbi adatok maradtak:\n" + e.message);
    };
    for (const auto& [path, bajtok] : fajlok)
        if (Status st = w.add(path.string(), bajtok); !st.ok()) return hiba(st.error());
    // The set takes its place with the commit; a failed add has returned before it.
    if (Status st = w.commit(); !st.ok()) return hiba(st.error());
    return {};
}

}  // namespace

Status egyedi_ir(const Beadas& b, const fs::path& gyoker) {
    auto n = nevek(b.p.idoszak, 1);
    if (!n) return nincs_idoszak();
    // Every record first: nothing is written unless all of them fit.
    auto vez = vezerlo_rekord(b, 1);
    if (!vez) return vez.error();
    auto ossz = osszesito_rekord(b, 1);
    if (!ossz) return ossz.error();
    auto tagok = tag_rekordok(b);
    if (!tagok) return tagok.error();
    // The test for existing data and the writing share one mappa_zarva call, so another run that
    // takes the same lock cannot come in between them.
    return shell::mappa_zarva(gyoker, [&]() -> Status {
        // What a run killed here left is finished or removed first, never taken for a supply.
        finish_dead_writers(gyoker.string());
        // Either the month's control file or the folder of employer 1 is enough to refuse; a
        // single return neither replaces nor joins what is already there.
        if (exists_nocase((gyoker / n->vezerlo).string()) || exists_nocase((gyoker / n->mappa).string()))
            return Error(ErrorKind::Conflict, kMarVan);
        const fs::path mappa = gyoker / n->mappa;
        return ir(gyoker, {{mappa / n->osszesito, *ossz}, {mappa / n->tagfajl, *tagok}, {gyoker / n->vezerlo, *vez}});
    });
}

std::string kesz_uzenet(const Beadas& b, const fs::path& hely, bool csoportos) {
    std::string ev = b.p.idoszak.substr(0, 4);
    int ho = b.p.idoszak.size() >= 6 ? std::atoi(b.p.idoszak.substr(4, 2).c_str()) : 0;
    std::string s = "A fájlok elkészültek, a következő könyvtárban találhatóak:\r\r" + hely.string() + "\r\rA lemezre írja rá:\r\r";
    // A group medium can hold several employers, so its label has an empty line where the single
    // one names the employer.
    if (csoportos) {
        s += "\r";
    } else {
        s += trim(b.m.m_nev) + " (" + adoszam_kep(b.m.m_adosz) + ")\r";
    }
    s += trim(b.p.kod) + " - " + trim(b.p.nev) + "\r" + ev + " " + shell::honap(ho);
    return s;
}

// ---- the group dialog ----

std::optional<Csoportos::Hiba> Csoportos::ellenoriz(const fs::path& gyoker) {
    // Earlier results are dropped before anything can fail: after an early return no employer list
    // of another medium is left, and hozzaad refuses to run.
    ellenorizve_ = false;
    vezerlo_.reset();
    vezerlo_bajtok_.reset();
    munkaltatok_.clear();
    gyoker_ = gyoker;
    const std::string per = b_.p.idoszak;
    auto n = nevek(per, 1);
    if (!n) return Hiba{"HIBA", nincs_idoszak().message};
    // A run killed while it wrote this medium: its set is finished or its work removed first.
    finish_dead_writers(gyoker.string());
    std::error_code ec;
    std::vector<std::string> bevak;
    for (const auto& e : fs::directory_iterator(gyoker, ec)) {
        std::string nev = e.path().filename().string();
        if (nev.size() >= 4 && upper_case(nev.substr(0, 4)) == "BEVA") bevak.push_back(nev);
    }
    if (ec) return Hiba{kBevallasCim, "Hibás floppy, vagy nem rakott be lemezt!"};
    // Directory order is not fixed, and sorting makes the choice of the compared name repeatable.
    // "BEVA0603.001" gives "0603", which must equal the third to sixth characters of the period
    // "200603".
    std::sort(bevak.begin(), bevak.end());
    if (!bevak.empty()) {
        const std::string yymm = bevak.front().substr(4, 4);
        if (yymm != per.substr(2, 4))
            return Hiba{"HIBA!", "A floppy-n egy másik időszakra vonatkozó adatbevallás található (" + yymm +
                                     ")! Egy floppy-n csak egy időszakra készíthet bevallást!"};
    }
    const fs::path vez = gyoker / n->vezerlo;
    // A medium without a control file is no error: vezerlo_ stays empty, and hozzaad starts with
    // employer number 1.
    if (exists_nocase(vez.string())) {
        auto bytes = olvas(megtalal(vez));
        if (!bytes) return Hiba{"HIBA", bytes.error().message};
        // The raw bytes are kept beside the parsed form, because hozzaad compares them later to
        // notice a change.
        vezerlo_bajtok_ = *bytes;
        auto v = vezerlo_olvas(*bytes, n->vezerlo);
        if (!v) return Hiba{"HIBA", v.error().message};
        for (int k = 1; k <= v->darab; ++k) {
            auto kn = nevek(v->idoszak, k);
            const fs::path f = megtalal(gyoker / kn->mappa / kn->osszesito);
            // A listed employer without a summary file is passed over, so munkaltatok_ can be
            // shorter than the count. That is why szam is stored: when number 1 is missing, index
            // 0 holds employer 2.
            if (!fs::exists(f, ec)) continue;
            auto ob = olvas(f);
            if (!ob) return Hiba{"HIBA", ob.error().message};
            auto o = osszesito_olvas(*ob, kn->mappa + "/" + kn->osszesito);
            if (!o) return Hiba{"HIBA", o.error().message};
            o->szam = k;
            munkaltatok_.push_back(std::move(*o));
        }
        vezerlo_ = std::move(*v);
    }
    ellenorizve_ = true;
    return std::nullopt;
}

Vezerlo Csoportos::mutatott() const {
    // With no control file read, the values come from the form, as the first addition would write
    // them; the count and the names stay unset.
    if (vezerlo_) return *vezerlo_;
    Vezerlo v;
    v.idoszak = b_.p.idoszak;
    v.asz = trim(b_.m.m_asz);
    v.asztel = trim(b_.m.m_asztel);
    v.penztar_nev = trim(b_.p.nev);
    v.penztar_kod = trim(b_.p.kod);
    v.bevtip = trim(b_.p.bevtip);
    return v;
}

Result<int> Csoportos::hozzaad() {
    if (!ellenorizve_) return Error(ErrorKind::Invalid, "Előbb ellenőrizze a floppyt!");
    // When this callback is set, an error from it ends the addition before anything is compared or
    // written.
    if (ugyfel_) VEXO_TRY(ugyfel_());
    if (vezerlo_) {
        const Vezerlo& v = *vezerlo_;
        if (v.idoszak != b_.p.idoszak)
            return Error(ErrorKind::Invalid, "Egy floppy-n csak egyféle bevallási időszakra készíthet bevallásokat!");
        if (trim(v.penztar_kod) != trim(b_.p.kod))
            return Error(ErrorKind::Invalid, "Egy floppy-n csak egy nyugdíjpénztár bevallásai szerepelhetnek!");
        if (trim(v.bevtip) != trim(b_.p.bevtip))
            return Error(ErrorKind::Invalid, "Egy floppy-n csak egyféle típusú bevallás szerepelhet!");
        const std::string sajat = std::string(adoszamos(b_.m) ? "1" : "8") + azonosito(b_.m);
        // Either match is enough: the same mark and identifier, or the same name under another
        // identifier.
        for (const OsszesitoAdat& o : munkaltatok_)
            if (o.azonosito == sajat || o.nev == trim(b_.m.m_nev))
                return Error(ErrorKind::Invalid, "Ehhez a munkáltatóhoz már tartoznak adatok a floppy-n!");
    }
    // Numbering goes on from the control file's count, not from the employers found, so the number
    // of one passed over by the check is not given out again.
    const int k = (vezerlo_ ? vezerlo_->darab : 0) + 1;
    auto n = nevek(b_.p.idoszak, k);
    if (!n) return nincs_idoszak();
    auto ossz = osszesito_rekord(b_, k);
    if (!ossz) return ossz.error();
    auto tagok = tag_rekordok(b_);
    if (!tagok) return tagok.error();
    std::string vez;
    if (vezerlo_) {
        // The old line is carried over byte for byte except for the count in columns 270-273
        // (offset 269). With two employers, 297 characters are kept, the count becomes "   3", and
        // the new name and a CR LF follow.
        vez = vezerlo_->sor.substr(0, 273 + size_t(vezerlo_->darab) * 12);
        std::string db = std::to_string(k);
        vez.replace(269, 4, std::string(4 - db.size(), ' ') + db);
        vez += n->osszesito_r + "\r\n";
    } else {
        auto v = vezerlo_rekord(b_, 1);
        if (!v) return v.error();
        vez = *v;
    }
    // The records were built before this point, so a value that does not fit ends the call with
    // the medium untouched. Unfinished work is settled first, so that the comparison below sees
    // the final state.
    VEXO_TRY(shell::mappa_zarva(gyoker_, [&]() -> Status {
        finish_dead_writers(gyoker_.string());
        // What the check read must still be there: another dialog, here or in another copy, may
        // have added its employer as the same number since (or a run killed here was finished).
        const fs::path vez_most = gyoker_ / n->vezerlo;
        std::optional<std::string> most;
        if (exists_nocase(vez_most.string())) {
            auto b = olvas(megtalal(vez_most));
            if (!b) return b.error();
            most = std::move(*b);
        }
        // Two absent values are equal, so a new medium passes as long as no control file has
        // appeared. On a difference a fresh check is required, because k and vez were worked out
        // from the old content.
        if (most != vezerlo_bajtok_) {
            ellenorizve_ = false;
            return Error(ErrorKind::Conflict, kValtozott);
        }
        // An employer folder of that number already there is used as it is.
        const fs::path mappa = megtalal(gyoker_ / n->mappa);
        const fs::path vez_ut = megtalal(vez_most);
        return ir(gyoker_, {{mappa / n->osszesito, *ossz}, {mappa / n->tagfajl, *tagok}, {vez_ut, vez}});
    }));
    // From here the object is brought in line with what was written, so mutatott and utolagos work
    // without a new check.
    vezerlo_bajtok_ = vez;
    // The medium as it is now.
    auto v = vezerlo_olvas(vez, n->vezerlo);
    if (v) vezerlo_ = std::move(*v);
    OsszesitoAdat o;
    o.azonosito = std::string(adoszamos(b_.m) ? "1" : "8") + azonosito(b_.m);
    o.nev = trim(b_.m.m_nev);
    o.bytes = *ossz;
    // The cut drops the CR LF, leaving the same form that osszesito_olvas stores.
    o.bytes.resize(778);
    o.szam = k;
    munkaltatok_.push_back(std::move(o));
    ellenorizve_ = false;  // one addition a check
    return k;
}

Result<std::vector<std::string>> Csoportos::utolagos(size_t index) const {
    if (!vezerlo_ || index >= munkaltatok_.size()) return Error(ErrorKind::NotFound, "Nincs kiválasztott foglalkoztató.");
    const int k = munkaltatok_[index].szam;
    if (k < 1 || k > vezerlo_->darab) return Error(ErrorKind::NotFound, "Nincs kiválasztott foglalkoztató.");
    // Employer numbers start at 1, the vector at 0.
    const std::string nev = vezerlo_->nevek[size_t(k - 1)];
    static const std::regex minta("B[0-9]{5}[Ff]6\\.[a-z]{3}");
    // The name comes from the medium and becomes part of a path below. The pattern admits B, five
    // digits, F6 and a three-letter extension, so no separator or blank gets through.
    if (!std::regex_match(nev, minta))
        return Error(ErrorKind::Format, "A vezérlőfájl " + std::to_string(k) +
                                            ". foglalkoztatójának összesítő fájlneve hibás (" + trim(utf8_of(nev)) + ").");
    const std::string nagy = upper_case(nev);
    // The folder follows from the digits of the name. The file is read again, so the page shows
    // its present content and not the bytes kept by the check.
    const fs::path f = megtalal(gyoker_ / ("F" + nagy.substr(1, 5)) / nagy);
    auto bytes = olvas(f);
    if (!bytes) return bytes.error();
    auto o = osszesito_olvas(*bytes, "F" + nagy.substr(1, 5) + "/" + nagy);
    if (!o) return o.error();
    return osszesito_lap(*vezerlo_, *o, nev);
}

}  // namespace vexo::pension
