#include "cashbook/szlalike.h"

#include <algorithm>
#include <cstdio>

#include "cashbook/konyv.h"
#include "cashbook/szlalike_kiegy.h"
#include "cashbook/tetelurlap.h"
#include "platform/core/letters.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/excelbe.h"
#include "shell/helpers.h"
#include "shell/munkamappa.h"
#include "shell/sajcontrol.h"

namespace vexo::cashbook {

namespace {

using shell::Ikon;
using table::Cursor;
using table::OpenMode;

// Rows per page group of the printout.
constexpr int kOldalSorok = 50;

Date ev_napja(int ev, int month, int day) { return Date::from_ymd(ev, month, day).value_or(Date()); }

std::string mai_nap() {
    Date d = shell::today();
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d", d.year(), d.month(), d.day());
    return stamp;
}

}  // namespace

const SzamlaListaLeiras& szlalike_leiras() {
    static const SzamlaListaLeiras l{
        "szlalike",
        "Kiegyenlítetlen számlák listája",
        false,
        "ÁFA esed.",
        true,
        {"Kelt", "Teljesítés", "Fizetési hat.", "Áfa esedékes"},
        {"Számla kelte: ", "Teljesítés ideje: ", "Fizetési határidő: ", "Áfa esedékes: "},
        true,
        33,
        "szlalist",
        "Kiegyenlítetlen_számlák_",
    };
    return l;
}

const SzamlaListaLeiras& szlalik2_leiras() {
    static const SzamlaListaLeiras l{
        "szlalik2",
        "Kiegyenlített számlák listája",
        true,
        "Kiegyenlítve",
        false,
        {"Kelt", "Teljesítés", "Fizetési hat.", "Kiegyenlítve"},
        {"Számla kelte: ", "Teljesítés ideje: ", "Fizetési határidő: ", "Kiegyenlítve: "},
        false,
        34,
        "szlalis2",
        "Kiegyenlített_számlák_",
    };
    return l;
}

Result<table::Predicate> szamla_szuro(const SzamlaSzures& sz, const table::Schema& schema) {
    int bevet = schema.find("bevet");
    int datum = schema.find(kDatumMezok[std::clamp(sz.datumfajta, 0, 3)]);
    int bizszam = schema.find("bizszam"), cegnev = schema.find("cegnev");
    for (int i : {bevet, datum, bizszam, cegnev})
        if (i < 0) return Error(ErrorKind::NotFound, schema.where() + ": a számlák mezői hiányoznak");
    std::string keresett = upper_case(shell::text::trim(sz.szoveg));
    return table::Predicate([=](const table::Record& r) {
        Value v;
        bool bev = r.get_into(bevet, v).ok() && v.type() == ValueType::Logical && v.logical();
        if (bev ? !sz.vevo : !sz.szallito) return false;
        Date d = r.get_into(datum, v).ok() ? table::date_of(v) : Date();
        // The empty date lies before every date, in both bounds.
        if (d < sz.tol || d > sz.ig) return false;
        if (keresett.empty()) return true;
        for (int f : {bizszam, cegnev})
            if (r.get_into(f, v).ok() && v.is_text() && upper_case(v.text()).find(keresett) != std::string::npos) return true;
        return false;
    });
}

Result<std::unique_ptr<Szamlalista>> Szamlalista::open(const SzamlaListaLeiras& leiras, shell::Globals& g,
                                                       shell::Prompter& p, SzamlaListaUrlapok urlapok, bool valaszto) {
    // A settlement killed half-way is put right before its tables are shown.
    if (leiras.konyveles || leiras.kiegyenlitett) helyreall_es_jelez(g.ktar, p);
    std::unique_ptr<Szamlalista> l(new Szamlalista(leiras, g, p, std::move(urlapok), valaszto));
    const std::string& path = leiras.kiegyenlitett ? g.hovaks : g.hovas;
    auto c = Cursor::open(path, OpenMode::Shared);
    if (!c) return Error(c.error().kind, "A számlák táblája nem nyitható meg: " + c.error().message);
    l->szamlak_ = std::make_unique<Cursor>(std::move(*c));
    VEXO_TRY(l->szamlak_->set_order("telj"));
    if (leiras.konyveles && !valaszto) {
        auto vexo = Cursor::open(g.hova, OpenMode::Shared);
        if (!vexo) return Error(vexo.error().kind, "A pénztárkönyv nem nyitható meg: " + vexo.error().message);
        l->vexo_ = std::move(*vexo);
        auto ksz = Cursor::open(g.hovaks, OpenMode::Shared);
        if (!ksz) return Error(ksz.error().kind, "A kiegyenlített számlák táblája nem nyitható meg: " + ksz.error().message);
        l->kszamlak_ = std::move(*ksz);
        auto k = ev_kulcsai(g);
        if (!k) return k.error();
        l->kulcsok_ = std::move(*k);
    }
    g.hazon = leiras.hazon;

    // The range: the year, widened to the performance dates of the table (an empty one first).
    Cursor& sz = *l->szamlak_;
    l->sz_.tol = ev_napja(g.ev, 1, 1);
    l->sz_.ig = ev_napja(g.ev, 12, 31);
    VEXO_TRY(sz.go_top());
    if (sz.eof()) {
        l->sz_.tol = Date();
    } else {
        l->sz_.tol = std::min(l->sz_.tol, table::date_of(sz.get("telj").value_or(Value())));
        VEXO_TRY(sz.go_bottom());
        l->sz_.ig = std::max(l->sz_.ig, table::date_of(sz.get("telj").value_or(Value())));
    }
    l->nezet_ = std::make_unique<shell::Kodlista>(sz);
    if (leiras.kiegyenlitett) {
        VEXO_TRY(l->szukit());
        return l;
    }
    // Every unpaid invoice, in performance-date order; the one the caller names current.
    VEXO_TRY(sz.go_top());
    VEXO_TRY(l->olvas());
    if (g.bizkeres > 0 && l->nezet_->sor_of(uint32_t(g.bizkeres)) >= 0) VEXO_TRY(sz.go_to(uint32_t(g.bizkeres)));
    return l;
}

Szamlalista::~Szamlalista() { g_.hazon = 1; }

Status Szamlalista::olvas() {
    VEXO_TRY(nezet_->olvas());
    return kepek_olvas();
}

Status Szamlalista::kepek_olvas() {
    // Only the settlement compares with what was listed.
    kepek_.clear();
    if (!vexo_) return {};
    std::string kep;
    for (int sor = 0; sor < nezet_->sorok(); ++sor) {
        const uint32_t rec = nezet_->recno(sor);
        if (szamlak_->table().read(rec, kep).ok()) kepek_[rec] = kep;
    }
    return {};
}

Status Szamlalista::lep(int sor) {
    if (sor < 0 || sor >= nezet_->sorok()) return {};
    return szamlak_->go_to(nezet_->recno(sor));
}

std::string Szamlalista::szoveg(int sor) const {
    return table::trimmed_of(nezet_->mezo(sor, "cegnev")) + " - " + table::trimmed_of(nezet_->mezo(sor, "szoveg"));
}

bool Szamlalista::bevetel(int sor) const {
    Value v = nezet_->mezo(sor, "bevet");
    return v.type() == ValueType::Logical && v.logical();
}

std::string Szamlalista::bevkia(int sor) const { return bevetel(sor) ? "bevétel" : "kiadás"; }

bool Szamlalista::rendez(int oszlop) {
    if (oszlop < 1 || oszlop > 3) return false;
    int sor = aktualis();
    uint32_t rec = sor >= 0 ? nezet_->recno(sor) : 0;
    if (!nezet_->sorrend(kSorrendek[oszlop - 1]).ok() || !kepek_olvas().ok()) return false;
    if (rec && nezet_->sor_of(rec) >= 0) (void)szamlak_->go_to(rec);
    return true;
}

int Szamlalista::rendezo_oszlop() const {
    for (int i = 0; i < 3; ++i)
        if (shell::text::lower_ascii(szamlak_->order()) == kSorrendek[i]) return i + 1;
    return -1;
}

Status Szamlalista::frissit() {
    int sor = aktualis();
    VEXO_TRY(olvas());
    if (aktualis() < 0 && sor >= 0 && van_sor()) return lep(std::min(sor, nezet_->sorok() - 1));
    return {};
}

Status Szamlalista::vevo_beir(bool on) {
    sz_.vevo = on;
    return szukit();
}
Status Szamlalista::szallito_beir(bool on) {
    sz_.szallito = on;
    return szukit();
}
Status Szamlalista::datumfajta_beir(int i) {
    sz_.datumfajta = std::clamp(i, 0, 3);
    return szukit();
}
Status Szamlalista::tol_beir(const Date& d) {
    sz_.tol = d;
    return szukit();
}
Status Szamlalista::ig_beir(const Date& d) {
    sz_.ig = d;
    return szukit();
}
Status Szamlalista::szukites_beir(const std::string& s) {
    sz_.szoveg = s;
    return szukit();
}

Status Szamlalista::szukit() {
    auto p = szamla_szuro(sz_, szamlak_->schema());
    if (!p) return p.error();
    szamlak_->set_filter(std::move(*p));
    VEXO_TRY(szamlak_->go_top());
    VEXO_TRY(olvas());
    return lep(0);
}

bool Szamlalista::afaesed_beir(int sor, const Date& d) {
    if (!leiras_.oszlop4_szerkesztheto || sor < 0 || sor >= nezet_->sorok()) return false;
    auto c = szamlak_->again();
    Status st = c ? c->go_to(nezet_->recno(sor)) : Status(c.error());
    if (st.ok()) st = c->set("afaesed", Value(d));
    if (!st.ok()) {
        p_.message(Ikon::Figyelmeztetes, "Adathiba", st.error().kind == ErrorKind::Locked ? kAdathiba : st.error().message);
        return false;
    }
    // Ordered by the VAT due date, the row moves.
    if (rendezo_oszlop() == 3) (void)frissit();
    return true;
}

uint32_t Szamlalista::konyveles() {
    int sor = aktualis();
    if (sor < 0) return 0;
    uint32_t rec = nezet_->recno(sor);
    if (valaszto_) return rec;
    kiegyenlit(rec);
    return 0;
}

void Szamlalista::kiegyenlit(uint32_t rec) {
    // The invoice as it was listed: the settlement writes only while it is still so (another
    // user's settlement, change or deletion since is a conflict).
    auto listed = kepek_.find(rec);
    Result<std::string> kep = listed != kepek_.end() ? Result<std::string>(listed->second) : szamla_kep(*szamlak_, rec);
    if (kep && !kep->empty() && (*kep)[0] == '*') kep = Error(ErrorKind::Conflict, kAdathiba);
    auto c = szamlak_->again();
    if (kep && c && c->go_to(rec).ok()) {
        table::FieldValues sz = minden_mezo(*c);
        g_.bizix = table::trimmed_of(mezo_erteke(sz, "bizszam"));
        Kiegyenlitesi k;
        k.datix2 = table::date_of(mezo_erteke(sz, "afaesed"));
        k.penzkodx = table::trimmed_of(mezo_erteke(sz, "penzkod"));
        k.bevex = mezo_erteke(sz, "bevet").type() == ValueType::Logical && mezo_erteke(sz, "bevet").logical();
        k.brutto = table::decimal_of(mezo_erteke(sz, "bruttossz"));
        g_.ro = k.brutto;
        g_.rtlehet = reszfizetheto(sz);
        g_.rt = false;
        g_.reghiba = true;
        Date d = urlapok_.datmegad ? urlapok_.datmegad(k, table::date_of(mezo_erteke(sz, "telj"))) : Date();
        if (d.is_empty()) {
            if (urlapok_.jelzes) urlapok_.jelzes("Könyvelés nem történt!");
            return;
        }
        KiegyenlitesAdat a{d, g_.bizix, k.penzkodx, k.datix2, g_.rt, g_.ro};
        auto r = kiegyenlites_ir(g_.ktar, *szamlak_, rec, *kep, *vexo_, *kszamlak_, a, *kulcsok_);
        if (!r) {
            bool masik = r.error().kind == ErrorKind::Conflict || r.error().kind == ErrorKind::Locked;
            p_.message(Ikon::Figyelmeztetes, "Adathiba", masik ? kAdathiba : r.error().message);
            (void)frissit();
            return;
        }
        (void)frissit();
        if (urlapok_.jelzes) urlapok_.jelzes("Tétel lekönyvelve!");
        return;
    }
    p_.message(Ikon::Figyelmeztetes, "Adathiba", kep ? kAdathiba : kep.error().message);
}

bool Szamlalista::modositas() {
    int sor = aktualis();
    if (sor < 0) return false;
    if (!p_.question(Ikon::Hiba, "Módosítás", "Biztos benne?", false)) return false;
    if (urlapok_.szlamod2) urlapok_.szlamod2(leiras_.kiegyenlitett, nezet_->recno(sor));
    (void)frissit();
    return true;
}

bool Szamlalista::torles() {
    int sor = aktualis();
    if (sor < 0) return false;
    if (g_.bx[0] && !p_.question(Ikon::Hiba, "Törlés", "Biztos benne?", false)) return false;
    auto c = szamlak_->again();
    Status st = c ? c->go_to(nezet_->recno(sor)) : Status(c.error());
    if (st.ok()) st = c->delete_record();
    if (!st.ok()) p_.message(Ikon::Figyelmeztetes, "Adathiba", st.error().kind == ErrorKind::Locked ? kAdathiba : st.error().message);
    (void)frissit();
    return st.ok();
}

std::string Szamlalista::idoszak() const {
    return leiras_.idoszak_elotagok[size_t(std::clamp(sz_.datumfajta, 0, 3))] + sz_.tol.to_string() + " - " +
           sz_.ig.to_string();
}

Result<Cursor> Szamlalista::masolat(const std::vector<table::FieldDef>& mezok, bool oldal) {
    auto mappa = shell::session_folder();
    if (!mappa) return mappa.error();
    auto temp = table::create_temp(mappa->string(), mezok);
    if (!temp) return temp.error();
    const table::Schema& cel = temp->schema();
    std::vector<int> forras;
    for (int i = 0; i < cel.field_count(); ++i) forras.push_back(szamlak_->field_index(cel.field(i).name));
    int oldal_mezo = oldal ? cel.find("oldal") : -1;
    std::vector<std::pair<int, Value>> ertekek;
    std::string buf;
    for (int sor = 0; sor < nezet_->sorok(); ++sor) {
        auto r = szamlak_->table().read(nezet_->recno(sor), buf);
        if (!r) return r.error();
        ertekek.clear();
        for (int i = 0; i < cel.field_count(); ++i) {
            if (i == oldal_mezo) {
                ertekek.emplace_back(i, Value(Decimal((sor + 1) / kOldalSorok)));
            } else if (forras[size_t(i)] >= 0) {
                auto v = r->get(forras[size_t(i)]);
                if (v) ertekek.emplace_back(i, *v);
            }
        }
        VEXO_TRY(temp->append_fields(ertekek));
    }
    VEXO_TRY(temp->go_top());
    return temp;
}

Result<Cursor> Szamlalista::nyomtatasi_sorok() {
    std::vector<table::FieldDef> mezok = szamlak_->schema().defs();
    if (szamlak_->field_index("oldal") < 0) mezok.push_back({"oldal", 'N', 5, 0});
    return masolat(mezok, true);
}

Status Szamlalista::nyomtatas() {
    if (sz_.vevo && sz_.szallito) {
        p_.message(Ikon::Figyelmeztetes, "Számlák",
                   "Nyomtatás előtt választania kell, hogy a vevőket vagy a szállítókat szeretné kinyomtatni!");
        return {};
    }
    auto sorok = nyomtatasi_sorok();
    if (!sorok) return sorok.error();
    g_.idoszak = idoszak();
    Status st = urlapok_.nyomtat ? urlapok_.nyomtat(leiras_.minta, *sorok) : Status();
    VEXO_TRY(lep(0));
    return st;
}

Status Szamlalista::exportal(shell::FileDialog& dialog) {
    std::vector<table::FieldDef> mezok;
    const table::Schema& s = szamlak_->schema();
    for (const char* n : kExportMezok) {
        int i = s.find(n);
        if (i >= 0) mezok.push_back(s.field(i));
    }
    auto temp = masolat(mezok, false);
    if (!temp) {
        p_.message(Ikon::Hiba, "Hiba!", temp.error().message);
        return temp.error();
    }
    Status st = shell::excelbe(std::move(*temp), leiras_.export_nev + mai_nap(), dialog, p_);
    VEXO_TRY(lep(0));
    return st;
}

}  // namespace vexo::cashbook
