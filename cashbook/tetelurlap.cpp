#include "cashbook/tetelurlap.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "cashbook/urlapnyit.h"
#include "platform/core/letters.h"
#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "shell/bovito.h"
#include "shell/elozoev.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/shellexec.h"

namespace vexo::cashbook {

namespace {

using shell::Ikon;
using table::Cursor;
using table::OpenMode;

// fajta_ is compared with these texts as a whole, and mezogazdasagi_tetel tells income by the
// leading B, so the two must keep different first letters.
const char* const kBevetel = "BEVÉTEL";
const char* const kKiadas = "KIADÁS";

using shell::text::trim;


// The code padded to the width the tags hold it in.
std::string padded(std::string s, size_t width) {
    // Only lengthens: 11 at width 4 gets two spaces, while a five-character code stays as it is.
    s.resize(std::max(s.size(), width), ' ');
    return s;
}

// There are two ways to miss, an error and a false, and callers test both. After a hit they read
// the row straight from the cursor.
Result<bool> seek_exact(Cursor& c, const Value& key) { return c.seek(key, table::Match::Exact); }

std::string digits(std::string_view s) { return shell::csakszam(s); }

}  // namespace

// Looks at the lines and not at the total, so lines of 1000 and -1000 can be saved although they
// add up to 0.
bool Valtozat::mentheto(const TetelUrlap& u) const {
    for (int n = 1; n <= kSorok; ++n)
        if (!u.brutto(n).is_zero()) return true;
    return false;
}

bool Valtozat::zult_gomb(const TetelUrlap& u) const { return u.beallitas().olzult; }

// The pointer is borrowed from the form's tables; null means that this form has no invoice table
// open.
table::Cursor* Valtozat::korr_szamlak(TetelUrlap& u) {
    return u.tablak().szamlak ? &*u.tablak().szamlak : nullptr;
}

// Puts the cursor on the record to be modified, with buffering switched on before the move. A
// record number past the end and a deleted record are both reported as not found.
Status modositandora_all(Cursor& c, uint32_t n, const std::string& mi) {
    VEXO_TRY(c.set_buffering(table::Buffering::TableOptimistic));
    VEXO_TRY(c.go_to(n));
    if (c.eof() || c.deleted())
        return Error(ErrorKind::NotFound, "A módosítandó " + mi + " nem található (" + std::to_string(n) + ". tétel).");
    return {};
}

// Opens the tables in turn and stops at the first failure, leaving the earlier ones open in t. The
// tags matter later: the seeks by code, collector and partner number depend on them. conf ends on
// its first record, where the constructor reads the settings.
Status alaptablak_nyit(const shell::Globals& g, TetelTablak& t) {
    // out is filled only after the order is set, so a table that cannot be ordered never reaches
    // the form.
    auto nyit = [](const std::string& path, std::optional<Cursor>& out, const char* tag) -> Status {
        auto c = Cursor::open(path, OpenMode::Shared);
        if (!c) return Error(c.error().kind, "A(z) " + file_name_of(path) + " tábla nem nyitható meg: " + c.error().message);
        if (tag) {
            if (auto st = c->set_order(tag); !st.ok())
                return Error(st.error().kind, "A(z) " + file_name_of(path) + " tábla nem rendezhető: " + st.error().message);
        }
        out = std::move(*c);
        return {};
    };
    VEXO_TRY(nyit("rovatok.dbf", t.rovatok, "rovatszam"));
    VEXO_TRY(nyit("gyujtok.dbf", t.gyujtok, "gyujtosz"));
    VEXO_TRY(nyit(shell::afak_tabla(g.ev), t.afak, nullptr));
    VEXO_TRY(nyit(g.hovape, t.penztar, nullptr));
    VEXO_TRY(nyit(g.hovap, t.partner, "partazon"));
    VEXO_TRY(nyit("conf.dbf", t.conf, nullptr));
    return t.conf->go_top();
}

// Expects conf, afak and penztar to be open already, as alaptablak_nyit leaves them, because they
// are dereferenced without a test.
TetelUrlap::TetelUrlap(shell::Globals& g, shell::Prompter& p, const shell::FormRegistry& forms, TetelTablak tablak,
                       std::unique_ptr<Valtozat> valtozat)
    : g_(g), p_(p), forms_(forms), t_(std::move(tablak)), valtozat_(std::move(valtozat)) {
    const Cursor& c = *t_.conf;
    auto b = [&](const char* n, bool missing) { return shell::field_bool(c, n, missing); };
    auto s = [&](const std::string& n) { return shell::field_text(c, n); };
    beallitas_.olzult = b("olzult", true);
    beallitas_.mjmegtart = b("mjmegtart", true);
    beallitas_.bizmegtart = b("bizmegtart", true);
    beallitas_.pmegtart = b("pmegtart", true);
    beallitas_.gymegtart = b("gymegtart", true);
    // The fields are numbered from 1 and the arrays from 0: fordafat1 goes to fordafat[0],
    // fordafat4 to fordafat[3].
    for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i + 1);
        beallitas_.fordafat[size_t(i)] = s("fordafat" + n);
        beallitas_.fordafai[size_t(i)] = s("fordafai" + n);
        beallitas_.terov[size_t(i)] = s("terov" + n);
        beallitas_.tevrov[size_t(i)] = s("tevrov" + n);
        beallitas_.teert[size_t(i)] = s("teert" + n);
    }
    beallitas_.mgfat1 = s("mgfat1");
    beallitas_.mgfai1 = s("mgfai1");
    beallitas_.mgfat2 = s("mgfat2");
    beallitas_.mgfai2 = s("mgfai2");
    beallitas_.olzulturl = s("olzulturl");

    // A failed read of the VAT rates does not stop the form; it goes on with an empty list of
    // rates. A failed read of the cash accounts likewise leaves penztarak_ as it was.
    auto sorok = kulcsok_of(*t_.afak);
    kulcsok_ = Kulcstabla(sorok ? std::move(*sorok) : std::vector<Kulcs>(), g_.mgx);
    auto pb = Penztarak::of(*t_.penztar);
    if (pb) penztarak_ = std::move(*pb);
    sorok_alaphelyzet();
}

TetelUrlap::~TetelUrlap() = default;

// ---- reading ----

Value TetelUrlap::ertek(std::string_view mezo) const {
    // An unknown field or a failed read becomes an empty Value, so the readers built on this do
    // not report errors.
    auto v = t_.vexo->get(mezo);
    return v ? *v : Value();
}

Decimal TetelUrlap::szam(std::string_view mezo) const { return table::decimal_of(ertek(mezo)); }

std::string TetelUrlap::szoveg(std::string_view mezo) const { return table::trimmed_of(ertek(mezo)); }

// Anything but a date value gives the empty date, which ellenoriz tests with is_empty.
Date TetelUrlap::datum(std::string_view mezo) const {
    Value v = ertek(mezo);
    return v.type() == ValueType::Date ? v.date() : Date();
}

bool TetelUrlap::logikai(std::string_view mezo) const {
    Value v = ertek(mezo);
    return v.type() == ValueType::Logical && v.logical();
}

// Fractions are cut off, and a value that does not fit an integer gives 0. rovat_beir takes 0 as
// no VAT code chosen yet.
int TetelUrlap::afakod(int sor) const {
    return int(szam(sormezo("afakod", sor)).truncate().to_int64().value_or(0));
}

Decimal TetelUrlap::szazalek(int sor) const { return kulcsok_.szazalek(afakod(sor)); }

// Hands over the pending focus request once: reading it clears it, so a second call gets the
// default one.
FokuszKeres TetelUrlap::fokusz() {
    FokuszKeres f = fokusz_;
    fokusz_ = {};
    return f;
}

// The observers run at once, inside the call, so the record and the cell states have to be settled
// before this is called.
void TetelUrlap::ertesit() {
    for (auto& f : figyelok_) f();
}

Status TetelUrlap::mezo_be(std::string_view mezo, const Value& v) { return t_.vexo->set(mezo, v); }

// Callers take nullopt as a dialog closed without a choice and leave the fields alone.
std::optional<Value> TetelUrlap::megnyit(std::string_view nev, const std::vector<Value>& args) {
    return urlapot_nyit(forms_, p_, nev, args);
}

// Copies the entry out of the record, so the caller can go on using it after the form's fields
// have changed. Line n is at sorok[n - 1].
Tetel TetelUrlap::tetel() const {
    Tetel t;
    t.bevet = logikai("bevet");
    t.penzkod = szoveg("penzkod");
    for (int n = 1; n <= kSorok; ++n) {
        Sor& s = t.sorok[size_t(n - 1)];
        s.rovat = rovat(n);
        s.oszlop = int(szam(sormezo("oszlop", n)).truncate().to_int64().value_or(0));
        s.afakod = afakod(n);
        s.netto = netto(n);
        s.afa = afa(n);
    }
    t.nettossz = szam("nettossz");
    t.afaossz = szam("afaossz");
    t.bruttossz = szam("bruttossz");
    return t;
}

// A conflict and a lock share the fixed text kAdathiba; other errors show their own message.
void TetelUrlap::adathiba(const Error& e) {
    bool masik = e.kind == ErrorKind::Conflict || e.kind == ErrorKind::Locked;
    p_.message(Ikon::Figyelmeztetes, "Adathiba", masik ? std::string(kAdathiba) : e.message);
}

// True means that the form may go on, not that the data was written: after a conflict the user is
// told, the pending changes are dropped and the result is still true. Other errors give false and
// keep the changes pending.
bool TetelUrlap::modositas_visszair() {
    Status st = t_.vexo->write_back();
    if (st.ok()) return true;
    adathiba(st.error());
    if (st.error().kind != ErrorKind::Conflict) return false;
    t_.vexo->revert();
    return true;
}

void TetelUrlap::sorok_alaphelyzet() {
    for (auto& s : sorok_) s = SorAllapot{};
    sorok_[0].kod = true;
}

// ---- header ----

void TetelUrlap::datum_beir(const Date& d) {
    (void)mezo_be("datum", Value(d));
    // The variant's hook runs after the field is written, so it sees the new date, and before the
    // observers are told.
    valtozat_->datum_utan(*this);
    ertesit();
}

void TetelUrlap::afaesed_beir(const Date& d) {
    (void)mezo_be("afaesed", Value(d));
    valtozat_->afaesed_utan(*this);
    ertesit();
}

void TetelUrlap::t_afadat_beir(const Date& d) {
    (void)mezo_be("t_afadat", Value(d));
    ertesit();
}

void TetelUrlap::kelt_beir(const Date& d) {
    (void)mezo_be("kelt", Value(d));
    ertesit();
}

void TetelUrlap::telj_beir(const Date& d) {
    (void)mezo_be("telj", Value(d));
    valtozat_->telj_utan(*this);
    ertesit();
}

void TetelUrlap::telj_elhagy() {
    valtozat_->telj_elhagyva(*this);
    ertesit();
}

void TetelUrlap::puafas_beir(bool on) {
    (void)mezo_be("puafas", Value(on));
    valtozat_->puafas_utan(*this);
    ertesit();
}

// By default the issue date goes to datum and the performance date to afaesed, and the due date is
// not used. Going through the setters makes the variant's date hooks run as if the user had typed
// the dates.
void Valtozat::osa_datumok(TetelUrlap& u, const Date& kelt, const Date& telj, const Date&) {
    u.datum_beir(kelt);
    u.afaesed_beir(telj);
}

void TetelUrlap::bizszam_beir(const std::string& s) {
    (void)mezo_be("bizszam", Value(s));
    ertesit();
}

void TetelUrlap::bizszam_lep(int irany) {
    (void)mezo_be("bizszam", Value(bizszam_lepes(szoveg("bizszam"), irany)));
    fokusz_kell(Fokusz::Bizszam);
    ertesit();
}

// Looks for the first invoice whose number begins with the typed text, whatever the case: ab1
// finds AB123. An empty text fits the first record reached.
void TetelUrlap::bizszam_szamla() {
    if (!valtozat_->bizszam_keres() || !t_.szamlak) return;
    Cursor& sz = *t_.szamlak;
    std::string keresett = upper_case(szoveg("bizszam"));
    // Record numbers start at 1, so 0 can stand for nothing found.
    uint32_t talalt = 0;
    for (Status st = sz.go_top(); st.ok() && !sz.eof(); st = sz.skip()) {
        std::string b = upper_case(shell::field_text(sz, "bizszam"));
        if (b.compare(0, keresett.size(), keresett) == 0) {
            talalt = sz.recno();
            break;
        }
    }
    if (!talalt) {
        p_.message(Ikon::Figyelmeztetes, "Kiegyenlítetlen számla keresése",
                   "Nem találtam ilyen bizonylatszámú kiegyenlítetlen számlát!");
        ertesit();
        return;
    }
    // The record found is passed on in g_.bizkeres. When settlement mode is off, the button press
    // opens the invoice list and sets it back to 0 afterwards.
    g_.bizkeres = int(talalt);
    kiegyenlites_gomb_nyom();
}

// Ends in one of three states: code 0 opens the name for free typing, a known partner fills and
// closes it, an unknown one is put back to 0 with a message. Code 0 does not erase the name, so
// callers who want it empty clear cegnev themselves.
bool TetelUrlap::cegkod_beir(const Decimal& kod, bool typed) {
    (void)mezo_be("cegkod", Value(kod));
    // Forgotten before the seek, so that a failed lookup does not leave the previous partner's
    // record number behind.
    partner_rekord_.reset();
    if (kod.is_zero()) {
        cegnev_nyitott_ = true;
        ertesit();
        return true;
    }
    auto found = seek_exact(*t_.partner, Value(kod));
    if (found && *found) {
        partner_rekord_ = t_.partner->recno();
        (void)mezo_be("cegnev", Value(shell::field_text(*t_.partner, "partnev")));
        cegnev_nyitott_ = false;
        ertesit();
        return true;
    }
    (void)mezo_be("cegkod", Value(Decimal(0)));
    cegnev_nyitott_ = true;
    p_.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező partner!");
    // The focus is sent back only for a typed code; calls from the program place the focus
    // themselves.
    if (typed) fokusz_kell(Fokusz::Partnerkod);
    ertesit();
    return false;
}

// Seeks again instead of relying on partner_rekord_, since the shared cursor may have moved. On
// success t_.partner stands on the partner and callers read its fields directly; for code 0 or a
// missing partner there is no value.
std::optional<uint32_t> TetelUrlap::partner_most() {
    Decimal kod = szam("cegkod");
    if (kod.is_zero()) return std::nullopt;
    auto found = seek_exact(*t_.partner, Value(kod));
    if (!found || !*found) return std::nullopt;
    partner_rekord_ = t_.partner->recno();
    return partner_rekord_;
}

void TetelUrlap::partner_valaszt() {
    auto r = megnyit("partkiv");
    if (!r) return;
    Decimal kod = table::decimal_of(*r);
    cegkod_beir(kod, false);
    fokusz_kell(Fokusz::Partnerkod);
    ertesit();
}

void TetelUrlap::cegnev_beir(const std::string& s) {
    (void)mezo_be("cegnev", Value(s));
    ertesit();
}

void TetelUrlap::szoveg_beir(const std::string& s) {
    (void)mezo_be("szoveg", Value(s));
    ertesit();
}

// A null account clears just the record number; the name and the other data shown stay.
void TetelUrlap::penztar_adat(const Penztar* d) {
    if (!d) {
        penztar_rekord_.reset();
        return;
    }
    (void)mezo_be("penzkod", Value(d->kod));
    penznev_ = d->nev;
    penztarx_ = d->penztar;
    penztar_rekord_ = d->recno;
}

// Reloads the accounts before looking, and keeps the old list if the reload fails. The pointer
// leads into penztarak_, so it is good only until the next call replaces the list.
const Penztar* TetelUrlap::penztar_most() {
    if (auto pb = Penztarak::of(*t_.penztar)) penztarak_ = std::move(*pb);
    return penztarak_.keres(upper_case(szoveg("penzkod")));
}

// The code is what elso_betu gives for the trimmed text, in upper case. An unknown one is refused
// with a message and false, yet the form does not stay without an account if there is one in the
// list.
bool TetelUrlap::penzkod_beir(const std::string& kod, bool typed) {
    std::string t = trim(kod);
    std::string k = t.empty() ? std::string() : upper_case(elso_betu(t));
    (void)mezo_be("penzkod", Value(k));
    if (const Penztar* d = penztar_most()) {
        penztar_adat(d);
        ertesit();
        return true;
    }
    p_.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező pénzforgalmi hely!");
    // Overwrites the unknown code with the first account's; with an empty list the unknown code
    // stays in the field.
    if (!penztarak_.sorok().empty()) penztar_adat(&penztarak_.sorok().front());
    if (typed) fokusz_kell(Fokusz::Penzkod);
    ertesit();
    return false;
}

void TetelUrlap::penztar_valaszt() {
    auto r = megnyit("penzkiv");
    if (!r) return;
    std::string kod = table::trimmed_of(*r);
    if (!kod.empty()) penzkod_beir(kod, false);
    fokusz_kell(Fokusz::Penzkod);
    ertesit();
}

// An unknown collector is cleared from the record, unlike an unknown code in rovat_beir, which
// stays in its field.
bool TetelUrlap::gyujto_beir(const std::string& kod, bool typed) {
    std::string k = trim(kod);
    if (k.empty()) {
        (void)mezo_be("gyujto", Value(""));
        gyujtonev_.clear();
        ertesit();
        return true;
    }
    // The key is padded to 2 characters to fit the tag, so a one-character code can match exactly.
    auto found = seek_exact(*t_.gyujtok, Value(padded(k, 2)));
    if (found && *found) {
        (void)mezo_be("gyujto", Value(shell::field_text(*t_.gyujtok, "gyujtosz")));
        gyujtonev_ = shell::field_text(*t_.gyujtok, "gyujtonev");
        ertesit();
        return true;
    }
    p_.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező gyűjtő!");
    (void)mezo_be("gyujto", Value(""));
    gyujtonev_.clear();
    if (typed) fokusz_kell(Fokusz::Gyujto);
    ertesit();
    return false;
}

void TetelUrlap::gyujto_valaszt(std::optional<std::string> kezdet) {
    // The list opens at the text being typed, if given, otherwise at the stored collector.
    auto r = megnyit("gyujtoki", {Value(kezdet ? trim(*kezdet) : szoveg("gyujto"))});
    if (!r) return;
    gyujto_beir(table::trimmed_of(*r), false);
    fokusz_kell(Fokusz::Gyujto);
    ertesit();
}

// ---- lines ----

void TetelUrlap::kovetkezo_sor(int sor) {
    // sorok_ counts from 0, so sorok_[sor] is the line after sor. An amount on this line opens the
    // code of the next one; a zero gross closes the codes of all later lines. The last line has
    // nothing after it.
    if (sor >= kSorok) return;
    if (!brutto(sor).is_zero()) {
        sorok_[size_t(sor)].kod = true;
        return;
    }
    for (int k = sor + 1; k <= kSorok; ++k) sorok_[size_t(k - 1)].kod = false;
}

// Writes the three fields and no more: totals, the next line and the observers are left to the
// caller, as in sor_kesz.
void TetelUrlap::sor_be(int sor, const Sor& s) {
    (void)mezo_be(sormezo("afakod", sor), Value(Decimal(s.afakod)));
    (void)mezo_be(sormezo("netto", sor), Value(s.netto));
    (void)mezo_be(sormezo("afa", sor), Value(s.afa));
}

// Empties the code and the amounts but keeps the VAT code, which ures_sorok_urit zeroes
// separately. The line's own code cell is not closed, so a new code can be typed at once.
void TetelUrlap::sor_urit(int sor) {
    Sor s;
    s.afakod = afakod(sor);
    sor_be(sor, s);
    (void)mezo_be(sormezo("rovat", sor), Value(""));
    SorAllapot& a = sorok_[size_t(sor - 1)];
    a.nev.clear();
    a.netto = a.afakod = a.afa = a.brutto = false;
    kovetkezo_sor(sor);
    osszesit();
}

std::string TetelUrlap::fajta_kod(bool bevetel) const { return bevetel ? kBevetel : kKiadas; }

bool TetelUrlap::rovat_beir(int sor, const std::string& kod, bool typed) {
    std::string k = trim(kod);
    if (k.empty()) {
        sor_urit(sor);
        // Emptying a line by typing empties the lines below it too. The inner calls pass typed as
        // false, so they clear their own line and go no deeper.
        if (typed)
            for (int m = sor + 1; m <= kSorok; ++m) rovat_beir(m, "", false);
        ertesit();
        return true;
    }
    // The codes are matched at a width of 4: 11 is sought with two trailing spaces.
    auto found = seek_exact(*t_.rovatok, Value(padded(k, 4)));
    if (!found || !*found) {
        p_.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező rovatszám!");
        sorok_[size_t(sor - 1)].nev.clear();
        (void)mezo_be(sormezo("rovat", sor), Value(k));
        if (typed) fokusz_kell(Fokusz::Rovat, sor);
        ertesit();
        return false;
    }
    const Cursor& r = *t_.rovatok;
    bool bevetel = shell::field_bool(r, "bevetel");
    if (sor == 1) {
        valtozat_->rovat1_elfogadva(*this, bevetel);
        std::string uj = fajta_kod(bevetel);
        if (!fajta_.empty() && fajta_ != uj)
            for (int m = 2; m <= kSorok; ++m) rovat_beir(m, "", false);
        fajta_ = uj;
        (void)mezo_be("bevet", Value(bevetel));
    } else if ((fajta_ == kKiadas && bevetel) || (fajta_ == kBevetel && !bevetel)) {
        p_.message(Ikon::Figyelmeztetes, "HIBA", "Egy tételen belül nem könyvelhet egyszerre bevételt és kiadást is!");
        (void)mezo_be(sormezo("rovat", sor), Value(k));
        if (typed) fokusz_kell(Fokusz::Rovat, sor);
        ertesit();
        return false;
    }
    (void)mezo_be(sormezo("rovat", sor), Value(shell::field_text(r, "rovatszam")));
    std::string nev = shell::field_text(r, "rovatnev");
    int oszlop = shell::field_int(r, "oszlop");
    bool afas = shell::field_bool(r, "afas"), modafa = shell::field_bool(r, "modafa");
    SorAllapot& a = sorok_[size_t(sor - 1)];
    a.nev = nev;
    // The code's name becomes the description only while that is empty, so text the user typed is
    // kept.
    if (szoveg("szoveg").empty()) (void)mezo_be("szoveg", Value(nev));
    a.brutto = true;
    // The net and VAT code cells open only for a code that bears VAT in a business that accounts
    // for VAT; the VAT amount itself opens only if the code allows changing it.
    if (afas && g_.afasvall) {
        a.netto = a.afakod = true;
        a.afa = modafa;
        if (sor > 1 && afakod(sor) == 0) afakod_beir(sor, alap_afakod(g_.ev));
    } else {
        // Otherwise the line is switched to no VAT through afakod_beir, which reworks the amounts
        // as well as the code.
        afakod_beir(sor, kNincsAfa);
        a.netto = a.afakod = a.afa = false;
    }
    (void)mezo_be(sormezo("oszlop", sor), Value(Decimal(oszlop)));
    if (sor == 1) afaossz_szabalyok();
    osszesit();
    ertesit();
    return true;
}

void TetelUrlap::rovat_valaszt(int sor, std::optional<std::string> kezdet) {
    auto r = megnyit("rovatkiv", {Value(kezdet ? trim(*kezdet) : rovat(sor))});
    if (!r) return;
    rovat_beir(sor, table::trimmed_of(*r), false);
    fokusz_kell(Fokusz::Rovat, sor);
    ertesit();
}

// Carries just the VAT code and the two amounts; the code and column stay at their defaults, which
// does no harm because sor_be does not write them.
Sor TetelUrlap::sor_most(int sor) const {
    Sor s;
    s.afakod = afakod(sor);
    s.netto = netto(sor);
    s.afa = afa(sor);
    return s;
}

// The line must be stored first, since kovetkezo_sor and osszesit read the amounts back from the
// record and not from s.
void TetelUrlap::sor_kesz(int sor, const Sor& s) {
    sor_be(sor, s);
    kovetkezo_sor(sor);
    osszesit();
    ertesit();
}

void TetelUrlap::afakod_beir(int sor, int kod) {
    Sor s = sor_most(sor);
    // The percentage belongs to the new code; szazalek(sor) would still give the old one, as the
    // record has not been written yet.
    s.kulcs_valt(kod, kulcsok_.szazalek(kod));
    sor_kesz(sor, s);
}

// The typed net goes through forint before the line is worked out, and the rate comes from the VAT
// code stored on the line.
void TetelUrlap::netto_beir(int sor, const Decimal& v) {
    Sor s = sor_most(sor);
    s.netto_beir(forint(v), szazalek(sor));
    sor_kesz(sor, s);
}

void TetelUrlap::afa_beir(int sor, const Decimal& v) {
    Sor s = sor_most(sor);
    // No rate is passed here: the VAT amount is taken as typed, and it need not agree with the
    // percentage.
    s.afa_beir(forint(v));
    sor_kesz(sor, s);
}

void TetelUrlap::brutto_beir(int sor, const Decimal& v) {
    Sor s = sor_most(sor);
    s.brutto_beir(forint(v), szazalek(sor));
    sor_kesz(sor, s);
}

// Adds up all the lines afresh from the record, so the totals cannot drift after repeated edits.
// The order counts: the totals are stored before mentheto and afaossz_szabalyok are called, and
// the latter reads afaossz back.
void TetelUrlap::osszesit() {
    Sorok sorok;
    for (int n = 1; n <= kSorok; ++n) {
        sorok[size_t(n - 1)].netto = netto(n);
        sorok[size_t(n - 1)].afa = afa(n);
    }
    Osszeg o = cashbook::osszesit(sorok);
    (void)mezo_be("nettossz", Value(o.netto));
    (void)mezo_be("afaossz", Value(o.afa));
    (void)mezo_be("bruttossz", Value(o.brutto));
    ment_gomb_ = valtozat_->mentheto(*this);
    afaossz_szabalyok();
}

// Clears the lines from tol on that have a zero gross. The VAT code is zeroed after rovat_beir,
// because emptying a line keeps it.
void TetelUrlap::ures_sorok_urit(int tol) {
    for (int n = tol; n <= kSorok; ++n) {
        if (!brutto(n).is_zero()) continue;
        rovat_beir(n, "", false);
        (void)mezo_be(sormezo("afakod", n), Value(Decimal(0)));
    }
}

// ---- invoice details ----

void TetelUrlap::korr_torol() {
    (void)mezo_be("ebizszam", Value(""));
    (void)mezo_be("ekelte", Value(Date()));
    (void)mezo_be("etelj", Value(Date()));
    (void)mezo_be("eafa", Value(Decimal(0)));
    (void)mezo_be("enetto", Value(Decimal(0)));
}

// Brings the invoice details into line with the total VAT and the kind of entry, closing what does
// not apply and clearing its fields. It depends on afaossz and fajta_ being up to date, and it can
// be run any number of times.
void TetelUrlap::afaossz_szabalyok() {
    Decimal a = szam("afaossz");
    Reszletek& r = reszletek_;
    // Without VAT, or for anything but an expense, there are no invoice details: the flags,
    // amounts and correction data are all cleared.
    if (a.is_zero() || fajta_ != kKiadas) {
        r = Reszletek{};
        (void)mezo_be("t_afaelter", Value(false));
        (void)mezo_be("t_afaossz", Value(Decimal(0)));
        (void)mezo_be("vegszamla", Value(false));
        (void)mezo_be("vegsznetto", Value(Decimal(0)));
        (void)mezo_be("vegszafa", Value(Decimal(0)));
        (void)mezo_be("korrekcio", Value(false));
        korr_torol();
        return;
    }
    r.t_afadat = true;
    bool negativ = false;
    for (int n = 1; n <= kSorok; ++n) negativ = negativ || afa(n).is_negative();
    // vegszamla is offered when the total VAT is positive but some line's is negative: 2700 and
    // -540 give 2160 and qualify, 2700 and 540 do not.
    if (a.sign() > 0 && negativ) {
        r.vegszamla = true;
        r.vegsz_osszeg = logikai("vegszamla");
    } else {
        r.vegszamla = r.vegsz_osszeg = false;
        (void)mezo_be("vegszamla", Value(false));
        (void)mezo_be("vegsznetto", Value(Decimal(0)));
        (void)mezo_be("vegszafa", Value(Decimal(0)));
    }
    r.korrekcio = r.t_afa = true;
    // With its own amount switched on, the invoice's VAT may not be smaller in size than the
    // booked VAT. Booked 2700 raises 2000 to 2700 and leaves 3000; booked -2700 leaves -3000. With
    // it switched off, the amount simply follows the booked total.
    if (logikai("t_afaelter")) {
        Decimal t = szam("t_afaossz");
        (void)mezo_be("t_afaossz", Value(a.sign() > 0 ? std::max(a, t) : std::min(a, t)));
        r.t_afaosszeg = true;
    } else {
        (void)mezo_be("t_afaossz", Value(a));
        r.t_afaosszeg = false;
    }
    r.korr_gomb = logikai("korrekcio");
}

// Switching it off puts the booked VAT back as the invoice's VAT, dropping the amount typed.
void TetelUrlap::t_afaelter_beir(bool on) {
    (void)mezo_be("t_afaelter", Value(on));
    reszletek_.t_afaosszeg = on;
    if (on) fokusz_kell(Fokusz::TAfaossz);
    else (void)mezo_be("t_afaossz", Value(szam("afaossz")));
    ertesit();
}

bool TetelUrlap::t_afaossz_beir(const Decimal& v, bool typed) {
    (void)mezo_be("t_afaossz", Value(forint(v)));
    Decimal a = szam("afaossz");
    // Sizes are compared without sign. With 2700 booked, 2500 is refused and the field goes back
    // to 2700, while 2700 itself passes.
    if (forint(v).abs() < a.abs()) {
        p_.message(Ikon::Figyelmeztetes, "Hibás adat", "A számlán lévő áfa nem lehet kevesebb, mint az elszámolt áfa!");
        (void)mezo_be("t_afaossz", Value(a));
        if (typed) fokusz_kell(Fokusz::TAfaossz);
        ertesit();
        return false;
    }
    ertesit();
    return true;
}

// Correction and vegszamla exclude each other: switching this on clears the other with its
// amounts, and switching it off erases the data of the original invoice.
void TetelUrlap::korrekcio_beir(bool on) {
    (void)mezo_be("korrekcio", Value(on));
    reszletek_.korr_gomb = on;
    if (on) {
        (void)mezo_be("vegszamla", Value(false));
        (void)mezo_be("vegsznetto", Value(Decimal(0)));
        (void)mezo_be("vegszafa", Value(Decimal(0)));
        reszletek_.vegsz_osszeg = false;
    } else {
        korr_torol();
    }
    ertesit();
}

void TetelUrlap::vegszamla_beir(bool on) {
    (void)mezo_be("vegszamla", Value(on));
    reszletek_.vegsz_osszeg = on;
    if (on) {
        (void)mezo_be("korrekcio", Value(false));
        reszletek_.korr_gomb = false;
        korr_torol();
        // The amounts offered are the sums of the positive lines alone: nets of 10000 and -2000
        // give 10000, not 8000.
        Decimal n, a;
        for (int s = 1; s <= kSorok; ++s) {
            if (netto(s).sign() > 0) n += netto(s);
            if (afa(s).sign() > 0) a += afa(s);
        }
        (void)mezo_be("vegsznetto", Value(n));
        (void)mezo_be("vegszafa", Value(a));
    } else {
        (void)mezo_be("vegsznetto", Value(Decimal(0)));
        (void)mezo_be("vegszafa", Value(Decimal(0)));
    }
    ertesit();
}

void TetelUrlap::vegsz_beir(const Decimal& n, const Decimal& a) {
    (void)mezo_be("vegsznetto", Value(forint(n)));
    (void)mezo_be("vegszafa", Value(forint(a)));
    ertesit();
}

namespace {

// The rows of one table for the correction data: the partner's records that are not
// corrections themselves.
Status korr_olvas(Cursor& c, const Decimal& partner, bool penztarkonyv, std::vector<KorrSor>& out,
                  std::set<std::string>& latott) {
    int cegkod = c.field_index("cegkod"), korr = c.field_index("korrekcio");
    // A table without these columns adds no rows and is not an error.
    if (cegkod < 0 || korr < 0) return {};
    bool deleted = c.show_deleted();
    c.set_show_deleted(false);
    auto f = [&](const char* n) { return c.field_index(n); };
    int bizszam = f("bizszam"), cegnev = f("cegnev"), datum = f("datum"), kelt = f("kelt"), t_afadat = f("t_afadat"),
        szoveg = f("szoveg"), nettossz = f("nettossz"), afaossz = f("afaossz"), bruttossz = f("bruttossz");
    auto get = [&](const table::Record& r, int i) {
        Value v;
        // A missing column has a negative index and gives an empty value, so the other tables need
        // not have every field.
        if (i >= 0) (void)r.get_into(i, v);
        return v;
    };
    auto date = [](const Value& v) { return v.type() == ValueType::Date ? v.date() : Date(); };
    table::Table& t = c.table();
    VEXO_TRY(t.sync());
    std::string kep;
    for (uint32_t rec = 1; rec <= t.count(); ++rec) {
        auto rr = t.read(rec, kep);
        if (!rr) return rr.error();
        const table::Record& r = *rr;
        if (r.deleted()) continue;
        if (table::decimal_of(get(r, cegkod)) != partner) continue;
        Value k = get(r, korr);
        if (k.type() == ValueType::Logical && k.logical()) continue;
        KorrSor s;
        s.bizszam = table::trimmed_of(get(r, bizszam));
        s.partnev = table::trimmed_of(get(r, cegnev));
        // The cash book keeps this date in datum. In the invoice tables it is in kelt, and datum
        // there is read as the due date.
        s.kelt = date(get(r, penztarkonyv ? datum : kelt));
        s.t_afadat = date(get(r, t_afadat));
        if (!penztarkonyv) s.fizhat = date(get(r, datum));
        s.megjegyzes = table::trimmed_of(get(r, szoveg));
        s.nettossz = table::decimal_of(get(r, nettossz));
        s.afaossz = table::decimal_of(get(r, afaossz));
        s.bruttossz = table::decimal_of(get(r, bruttossz));
        // Rows count as the same only if all nine values agree; fizhat is empty for cash book
        // rows. The separator keeps neighbouring values apart, so 12 and 3 do not look like 1 and
        // 23.
        std::string kulcs = s.bizszam + '\x1f' + s.partnev + '\x1f' + s.kelt.dtos() + '\x1f' + s.t_afadat.dtos() + '\x1f' +
                            s.fizhat.dtos() + '\x1f' + s.megjegyzes + '\x1f' + s.nettossz.to_string() + '\x1f' +
                            s.afaossz.to_string() + '\x1f' + s.bruttossz.to_string();
        // latott is shared by the calls for all the tables, so a row met in an earlier table is
        // not listed again.
        if (latott.insert(kulcs).second) out.push_back(std::move(s));
    }
    c.set_show_deleted(deleted);
    return {};
}

}  // namespace

// Collects the invoices of the entry's partner that can be corrected, from this year's tables and
// then last year's. A read error in any table used gives an error instead of a partial list.
Result<std::vector<KorrSor>> TetelUrlap::korr_sorok() const {
    auto& self = const_cast<TetelUrlap&>(*this);
    Decimal partner = szam("cegkod");
    std::vector<KorrSor> out;
    std::set<std::string> latott;
    auto konyv = Cursor::open(g_.hova, OpenMode::ReadOnly);
    if (!konyv) return konyv.error();
    VEXO_TRY(korr_olvas(*konyv, partner, true, out, latott));
    if (Cursor* sz = self.valtozat_->korr_szamlak(self)) {
        // A second cursor on the invoice table, so that the form's own one is not the one being
        // read through.
        auto masik = sz->again();
        if (!masik) return masik.error();
        VEXO_TRY(korr_olvas(*masik, partner, false, out, latott));
    }
    // Last year's cash book and unpaid invoices, when both are there with the correction column.
    shell::ElozoEv elozo(".", g_.current_client(""), g_.ev);
    auto oldvexo = elozo.tabla("vexo.dbf");
    auto oldszamlak = elozo.tabla("szamlak.dbf");
    // Last year is optional: if either table is missing, the rows of this year are returned and no
    // error is raised.
    if (!oldvexo || !oldszamlak) return out;
    if (oldvexo->field_index("korrekcio") < 0 || oldszamlak->field_index("korrekcio") < 0) return out;
    VEXO_TRY(korr_olvas(*oldvexo, partner, true, out, latott));
    VEXO_TRY(korr_olvas(*oldszamlak, partner, false, out, latott));
    return out;
}

void TetelUrlap::korr_adatok() {
    // The rows are chosen by partner number, so without one there is nothing to offer and the user
    // is sent to that field.
    if (szam("cegkod").is_zero()) {
        p_.message(Ikon::Figyelmeztetes, "Korrekciós számla", "Először töltse ki a partnerkódot!");
        fokusz_kell(Fokusz::Partnerkod);
        ertesit();
        return;
    }
    auto sorok = korr_sorok();
    if (!sorok) {
        p_.message(Ikon::Figyelmeztetes, "Korrekciós számla", sorok.error().message);
        return;
    }
    if (!parbeszed_.korrszamlaadat) return;
    KorrAdat most{szoveg("ebizszam"), datum("ekelte"), datum("etelj"), szam("eafa"), szam("enetto")};
    // Closing the dialog without a result keeps the correction data entered before.
    if (auto k = parbeszed_.korrszamlaadat(*sorok, most)) korr_adat_beir(*k);
    ertesit();
}

void TetelUrlap::korr_adat_beir(const KorrAdat& k) {
    (void)mezo_be("ebizszam", Value(k.ebizszam));
    (void)mezo_be("ekelte", Value(k.ekelte));
    (void)mezo_be("etelj", Value(k.etelj));
    (void)mezo_be("eafa", Value(forint(k.eafa)));
    (void)mezo_be("enetto", Value(forint(k.enetto)));
    ertesit();
}

// Takes the scheme and host from the setting and replaces path, query and fragment, so whatever
// the setting has in those parts is ignored. The search term is the entry's description, encoded
// for the URL.
Result<std::string> TetelUrlap::zult_cim() const {
    std::string alap = trim(beallitas_.olzulturl);
    if (alap.empty())
        return Error(ErrorKind::NotFound, "A számla-adatbázis keresésének címe nincs megadva a beállításokban.");
    QUrl url(QString::fromStdString(alap), QUrl::StrictMode);
    // StrictMode stops Qt from repairing a malformed address; anything but https with a host is an
    // error, and zult then opens nothing.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return Error(ErrorKind::Invalid, "A számla-adatbázis keresésének címe nem https cím: " + alap);
    url.setPath(QStringLiteral("/inv-db-action.php"));
    url.setQuery(QString::fromStdString("ref_search=1&from=121&term=" + shell::URLencode(szoveg("szoveg"))),
                 QUrl::StrictMode);
    url.setFragment(QString());
    return url.toString(QUrl::FullyEncoded).toStdString();
}

void TetelUrlap::zult() {
    if (!valtozat_->zult_gomb(*this)) return;
    auto cim = zult_cim();
    if (!cim) {
        p_.message(Ikon::Figyelmeztetes, "Számla-adatbázis", cim.error().message);
        return;
    }
    shell::ShellExec(*cim);
}

// ---- settlement mode and the online invoices ----

void TetelUrlap::kiegyenlites_gomb_nyom() {
    if (!valtozat_->kiegyenlites_gomb()) return;
    // The same button leaves settlement mode: record 0 tells the variant to switch it off.
    if (kiegyenlites_) {
        valtozat_->kiegyenlites_be(*this, 0);
        ertesit();
        return;
    }
    auto r = megnyit("szlalike", {Value(true)});
    g_.hazon = 14;
    // Cleared whatever the dialog returned, so the next press does not start from an old search.
    g_.bizkeres = 0;
    // A closed dialog and a result that is not a number both end as 0, which means no invoice
    // chosen; the focus then goes to the date.
    uint32_t rec = r && r->is_numeric() ? uint32_t(r->as_decimal().to_int64().value_or(0)) : 0;
    if (rec == 0) {
        fokusz_kell(Fokusz::Datum);
        ertesit();
        return;
    }
    valtozat_->kiegyenlites_be(*this, rec);
    ertesit();
}

// Prefers account P, then the first one in the list. With no accounts at all it just writes the
// code and a name, and no record number is set.
void TetelUrlap::kezdo_penztar() {
    if (const Penztar* p = penztarak_.keres("P")) {
        penztar_adat(p);
    } else if (!penztarak_.sorok().empty()) {
        penztar_adat(&penztarak_.sorok().front());
    } else {
        (void)mezo_be("penzkod", Value("P"));
        penznev_ = "Pénztár";
    }
}

// Offers to book the reverse-charge VAT after an expense. One line is enough: it must be without
// VAT, have a net and a code, and the code must fall in one of the four ranges from the settings.
// e is a copy of the entry and rec is the record number given to the dialog.
void TetelUrlap::forditott_afa(const Tetel& e, const char* dialog, uint32_t rec) {
    if (fajta_ != kKiadas || !forditott_afa_eve(g_.ev) || !g_.afasvall) return;
    bool kell = false;
    for (const Sor& s : e.sorok) {
        if (s.afakod != kNincsAfa || s.netto.is_zero() || s.rovat.empty()) continue;
        for (size_t i = 0; i < 4; ++i) kell = kell || teljes_tartomanyban(s.rovat, beallitas_.fordafat[i], beallitas_.fordafai[i]);
    }
    if (kell && p_.question(Ikon::Kerdes, "Fordított ÁFA",
                            "Amennyiben fordított ÁFA-val kapcsolatos a tétel, szeretné automatikusan lekönyvelni az ÁFA-t?",
                            true))
        (void)megnyit(dialog, {Value(Decimal(int64_t(rec)))});
}

void TetelUrlap::kovetkezo_megtart() {
    for (int n = 2; n <= kSorok; ++n) {
        (void)mezo_be(sormezo("netto", n), Value(Decimal(0)));
        (void)mezo_be(sormezo("afa", n), Value(Decimal(0)));
        SorAllapot& a = sor_mod(n);
        a.netto = a.afa = a.brutto = a.afakod = false;
    }
    if (!g_.bx[5]) brutto_beir(1, Decimal(0));
    if (!beallitas_.mjmegtart) (void)mezo_be("szoveg", Value(""));
    if (!beallitas_.bizmegtart) (void)mezo_be("bizszam", Value(""));
    if (!beallitas_.pmegtart) {
        // Code 0 leaves the name in place, so cegnev has to be emptied separately.
        cegkod_beir(Decimal(0), false);
        (void)mezo_be("cegnev", Value(""));
    }
    if (!beallitas_.gymegtart) gyujto_beir("", false);
}

void TetelUrlap::tarolt_betolt() {
    sorok_alaphelyzet();
    fajta_torol();
    // The code cells are opened from the stored amounts first; then each line's own code is
    // entered again to set its other cells.
    for (int s = 1; s <= kSorok; ++s) kovetkezo_sor(s);
    for (int s = 1; s <= kSorok; ++s) rovat_beir(s, rovat(s), false);
    penzkod_beir(szoveg("penzkod"), false);
    gyujto_beir(szoveg("gyujto"), false);
    cegkod_beir(szam("cegkod"), false);
    osszesit();
    (void)fokusz();
}

// ---- the agricultural items ----

Result<std::optional<uint32_t>> TetelUrlap::mezogazdasagi_tetel(int sor, int64_t sorszam, const Date& telj) {
    // Returns the number of the row added, or no value when there was nothing to record or the
    // user declined; only a failed write or a table not open is an error.
    std::string kod = rovat(sor);
    if (!mezogazdasagi_eve(g_.ev) || kod.empty()) return std::optional<uint32_t>();
    if (!tartomanyban(kod, beallitas_.mgfat1, beallitas_.mgfai1) && !tartomanyban(kod, beallitas_.mgfat2, beallitas_.mgfai2))
        return std::optional<uint32_t>();
    Decimal n = netto(sor);
    if (!p_.question(Ikon::Kerdes, "Tételes ÁFA",
                     "Szeretné rögzíteni a " + kod + " rovatszámra könyvelt " + shell::estr(n) +
                         " Ft összeghez tartozó mennyiségi adatokat?",
                     true))
        return std::optional<uint32_t>();
    // The dialog gets no arguments: data goes both ways through the slots of g_.mgft, so their
    // positions are fixed. Slot 11 is set to false here and must come back true for a row to be
    // written.
    auto& m = g_.mgft;
    if (m.size() < 15) m.resize(15);
    m[0] = Value(shell::estr(Decimal(sorszam)));
    // 1 stands for income and 2 for expense, told from the first letter of fajta_; the row written
    // below turns 1 into a true bevkia.
    m[1] = Value(Decimal(fajta_.rfind("B", 0) == 0 ? 1 : 2));
    m[2] = Value(szoveg("bizszam"));
    m[3] = Value(szam("cegkod"));
    m[4] = Value(szoveg("cegnev"));
    m[5] = Value("");
    m[6] = Value(telj);
    m[9] = Value(Decimal(0));
    m[10] = Value(n);
    m[11] = Value(false);
    m[13] = Value(telj);
    m[14] = Value(false);
    const char* dialog = mezogazdasagi_dialog(g_.ev);
    if (!megnyit(dialog)) return std::optional<uint32_t>();
    // The size is tested again because the vector is shared and the dialog may have changed it.
    if (m.size() < 15 || m[11].type() != ValueType::Logical || !m[11].logical()) return std::optional<uint32_t>();
    if (!t_.mgnyil) return Error(ErrorKind::NotFound, "A mezőgazdasági tételek táblája (mgnyil.dbf) nincs megnyitva");
    // These turn a slot of the wrong type into a zero, an empty text or an empty date, so the row
    // always gets values of the types its fields take.
    auto num = [](const Value& v) { return Value(table::decimal_of(v)); };
    auto txt = [](const Value& v) { return Value(v.is_text() ? v.text() : std::string()); };
    auto dat = [](const Value& v) { return Value(v.type() == ValueType::Date ? v.date() : Date()); };
    table::FieldValues f = {{"naplosorsz", txt(m[0])},
                            {"bevkia", Value(table::decimal_of(m[1]) == Decimal(1))},
                            {"bizszam", txt(m[2])},
                            {"partkod", num(m[3])},
                            {"partnev", txt(m[4])},
                            {"partadosz", txt(m[5])},
                            {"datum", dat(m[6])},
                            {"tmegnev", txt(m[7])},
                            {"vtsz", txt(m[8])},
                            {"menny", num(m[9])},
                            {"netto", num(m[10])},
                            {"termekkod", num(m[12])},
                            {"bevdatum", dat(m[13])},
                            {"ny_menny", Value(m[14].type() == ValueType::Logical && m[14].logical())}};
    VEXO_TRY(t_.mgnyil->append(f));
    return std::optional<uint32_t>(t_.mgnyil->recno());
}

// ---- buttons ----

bool TetelUrlap::ment() {
    // The variant does the saving; its answer is passed on after the observers have been told.
    bool zar = valtozat_->ment(*this);
    ertesit();
    return zar;
}

// Takes a copy of the record's raw image as the base for modositva, so it has to be called once
// the record is in its starting state.
void TetelUrlap::alap_rogzit() { alap_ = std::string(t_.vexo->record().image()); }

// Compares whole images, so a value changed and then set back does not count as a modification.
bool TetelUrlap::modositva() const { return std::string_view(alap_) != t_.vexo->record().image(); }

// False means that the form stays open. With a gross total and bx[0] set the user is asked
// directly; otherwise the question comes only if something was rejected or changed. Pending
// changes are dropped before the variant closes.
bool TetelUrlap::kilep(bool elutasitott) {
    if (!szam("bruttossz").is_zero() && g_.bx[0]) {
        if (!p_.question(Ikon::Kerdes, "Könyvelés", "Biztosan kilép rögzítés nélkül?", false)) return false;
    } else if ((elutasitott || modositva()) && !shell::elvetes_jovahagyva(p_)) {
        return false;
    }
    t_.vexo->revert();
    valtozat_->bezar(*this);
    return true;
}

// Runs the checks in order and stops at the first that fails. elso skips the early ones: 1 runs
// all, 2 leaves out the code, 3 leaves out the date as well.
bool TetelUrlap::ellenoriz(int elso) {
    if (elso <= 1 && rovat(1).empty()) {
        p_.message(Ikon::Figyelmeztetes, "Hibás adat", "Nem adott meg rovatszámot!");
        return false;
    }
    Date d = datum("datum");
    if (elso <= 2 && (d.is_empty() || d.year() != g_.ev)) {
        p_.message(Ikon::Hiba, "HIBA!", shell::hibas_datum(g_.ev));
        fokusz_kell(Fokusz::Datum);
        return false;
    }
    // The partner rules of the year.
    Decimal afaossz = szam("afaossz");
    bool kiadas = !logikai("bevet");
    bool van_partner = !szam("cegkod").is_zero();
    // Moves t_.partner to the entry's partner and tells whether its tax number has no digits and
    // it is not marked nincsasz. It comes last in the conditions below, so the seek is made only
    // when the amounts call for it.
    auto adoszam_nelkul = [&]() {
        auto rec = partner_most();
        if (!rec) return false;
        return digits(shell::field_text(*t_.partner, "partadosz")).empty() &&
               !shell::field_bool(*t_.partner, "nincsasz");
    };
    bool kerdes = false, parbeszed = false;
    std::string szoveg_;
    const PartnerkodEllenorzes ellenorzes = partnerkod_ellenorzes(g_.ev);
    if (ellenorzes == PartnerkodEllenorzes::Ertekhatar) {
        // The larger of the booked and the invoice's VAT decides, and the limit itself counts:
        // 95000 booked with 120000 on the invoice qualifies, and so does exactly 100000.
        Decimal v = std::max(afaossz, szam("t_afaossz"));
        kerdes = !van_partner && v >= Decimal(100000);
        parbeszed = van_partner && v >= Decimal(100000) && adoszam_nelkul();
        szoveg_ = "A számla áfatartalma meghaladja a 100.000 Ft-ot, de nem adott meg partnerkódot! A tétel elmenthető?";
    } else if (ellenorzes == PartnerkodEllenorzes::Levonhato) {
        // Here there is no limit: any VAT other than zero on an expense is enough.
        kerdes = !van_partner && !afaossz.is_zero() && kiadas;
        parbeszed = van_partner && !afaossz.is_zero() && kiadas && adoszam_nelkul();
        szoveg_ = "A számla levonható áfát tartalmaz, de nem adott meg partnerkódot, így nem kerül be a 2065M "
                  "nyomtatványba a tétel! A tétel elmenthető?";
    }
    if (kerdes && !p_.question(Ikon::Figyelmeztetes, "Hiányzó partnerkód", szoveg_, true)) {
        fokusz_kell(Fokusz::Partnerkod);
        return false;
    }
    // The tax number dialog does not block saving; its result is ignored and the checks go on.
    if (parbeszed) (void)megnyit("partadoszmegad", {Value(szam("cegkod"))});
    // A document number is required only when the entry has VAT.
    if (szoveg("bizszam").empty() && !afaossz.is_zero()) {
        p_.message(Ikon::Figyelmeztetes, "Hiányos adatok", "Nem adott meg bizonylatszámot!");
        fokusz_kell(Fokusz::Bizszam);
        return false;
    }
    if (logikai("korrekcio") && (szoveg("ebizszam").empty() || datum("etelj").is_empty())) {
        p_.message(Ikon::Figyelmeztetes, "Hiányos adatok",
                   "Jelölte a számlakorrekciót, de hiányosan adta meg az eredeti számla adatait!");
        return false;
    }
    return true;
}

// Steps the digits at the end of a document number and leaves the text before them alone: A-0099
// up gives A-0100, and 999 up gives 1000.
std::string bizszam_lepes(std::string_view bizszam, int irany) {
    std::string s = trim(bizszam);
    size_t eleje = s.size();
    while (eleje > 0 && std::isdigit(static_cast<unsigned char>(s[eleje - 1]))) --eleje;
    // Without digits at the end, as in 12/A, the trimmed number comes back unchanged.
    if (eleje == s.size()) return s;
    std::string futas = s.substr(eleje);
    // Decimal arithmetic on the run: any length of digits.
    Decimal n = *Decimal::parse(futas);
    n += Decimal(irany >= 0 ? 1 : -1);
    // Stepping down stops at zero, so A-00 stays A-00.
    if (n.is_negative()) n = Decimal(0);
    std::string uj = n.to_string();
    // Leading zeros are lost in the arithmetic and put back here to the old width: 0099 becomes
    // 100 and then 0100.
    if (uj.size() < futas.size()) uj.insert(0, futas.size() - uj.size(), '0');
    return s.substr(0, eleje) + uj;
}

}  // namespace vexo::cashbook
