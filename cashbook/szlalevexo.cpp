#include "cashbook/szlalevexo.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "cashbook/konyv.h"
#include "cashbook/urlapnyit.h"
#include "platform/core/codepage.h"
#include "platform/core/letters.h"
#include "platform/core/path.h"
#include "platform/core/safefile.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/munkamappa.h"
#include "shell/rendezjel.h"
#include "shell/sajcontrol.h"

namespace vexo::cashbook {

namespace {

namespace fs = std::filesystem;
using shell::Ikon;
using table::Cursor;
using table::OpenMode;

constexpr int kSzlSorok = 4;  // invoice lines of the export

std::string padded(std::string s, size_t width) {
    s.resize(std::max(s.size(), width), ' ');
    return s;
}

// The invoicing program's file as it lies: never through a link, only a regular file.
Result<std::string> beolvas(const fs::path& p) {
    auto f = safe::open_file(p.string());
    if (!f) {
        // A link, a pipe, a device or a folder in the file's place is refused, never followed or waited on.
        if (f.error().kind == ErrorKind::Invalid) return Error(ErrorKind::Io, "nem közönséges fájl");
        return Error(ErrorKind::Io, "nem nyitható meg", f.error().sys_errno);
    }
    auto s = safe::read_all(*f, p.string());
    if (!s) return Error(ErrorKind::Io, "nem olvasható", s.error().sys_errno);
    return s;
}

// The file of the folder whose name matches, in any case; empty when there is none.
fs::path testver(const fs::path& dbf, const char* ext) {
    fs::path p = dbf;
    p.replace_extension(ext);
    std::string r = resolve_nocase(p.string());
    return exists_nocase(r) ? fs::path(r) : fs::path();
}

}  // namespace

const std::vector<table::FieldDef>& szlkonyv_mezok() {
    static const std::vector<table::FieldDef> m = [] {
        std::vector<table::FieldDef> v = {
            {"konyvelhet", 'L'}, {"kelt", 'D'},          {"datum", 'D'},       {"fizhat", 'D'},
            {"bizszam", 'C', 15}, {"partkod", 'N', 8},   {"cegnev", 'C', 25},  {"irszam", 'C', 6},
            {"varos", 'C', 30},   {"cim", 'C', 50},      {"szoveg", 'C', 25},  {"fizmod", 'N', 1},
            {"penzkod", 'C', 1},
        };
        for (int i = 1; i <= kSzlSorok; ++i) {
            v.push_back({sormezo("afakod", i), 'N', 2});
            v.push_back({sormezo("netto", i), 'N', 10});
            v.push_back({sormezo("afa", i), 'N', 10});
        }
        v.push_back({"kiegy", 'L'});
        v.push_back({"kiegybiz", 'C', 15});
        v.push_back({"kiegydat", 'D'});
        return v;
    }();
    return m;
}

Result<std::unique_ptr<Szlalevexo>> Szlalevexo::open(shell::Globals& g, shell::Prompter& p,
                                                     const shell::FormRegistry& forms, Mappavalaszto mappa) {
    std::unique_ptr<Szlalevexo> s(new Szlalevexo(g, p, forms, std::move(mappa)));
    auto folder = shell::session_folder();
    if (!folder) return folder.error();
    auto munka = table::create_temp(folder->string(), szlkonyv_mezok());
    if (!munka) return Error(munka.error().kind, "A munkatábla nem hozható létre: " + munka.error().message);
    s->munka_ = std::make_unique<Cursor>(std::move(*munka));
    g.tempf[0] = file_name_of(s->munka_->path());
    auto nyit = [](const char* path, const char* tag, std::unique_ptr<Cursor>& out) -> Status {
        auto c = Cursor::open(path, OpenMode::Shared);
        if (!c) return Error(c.error().kind, std::string("A(z) ") + path + " tábla nem nyitható meg: " + c.error().message);
        VEXO_TRY(c->set_order(tag));
        out = std::make_unique<Cursor>(std::move(*c));
        return {};
    };
    VEXO_TRY(nyit("rovatok.dbf", "rovatszam", s->rovatok_));
    VEXO_TRY(nyit("gyujtok.dbf", "gyujtosz", s->gyujtok_));
    g.hazon = 11;
    s->tol_ = s->ig_ = shell::today();
    s->rovat_beir("1", false);
    return s;
}

Szlalevexo::~Szlalevexo() {
    munka_.reset();
    std::error_code ec;
    if (!masolat_.empty()) fs::remove(masolat_, ec);
    g_.tempf[0].clear();
    g_.hazon = 1;
}

// ---- the code and the collector ----

void Szlalevexo::rovat_vissza() {
    rovat_ = "1";
    rovatnev_ = kArbevetelNev;
    auto f = rovatok_->seek(Value(padded("1", 4)), table::Match::Exact);
    oszlop_ = f && *f ? shell::field_int(*rovatok_, "oszlop") : 0;
    fokusz_ = SzlFokusz::Rovat;
}

bool Szlalevexo::rovat_beir(const std::string& kod, bool typed) {
    std::string k = shell::text::trim(kod);
    if (typed && k.empty()) {
        p_.message(Ikon::Figyelmeztetes, "Hiba!", "Ezt a mezőt ki kell töltenie!");
        rovat_vissza();
        return false;
    }
    if (k.empty() || k[0] != '1') {
        p_.message(Ikon::Figyelmeztetes, "Hiba!", kArbevetelOszlop);
        rovat_vissza();
        return false;
    }
    rovat_ = k;
    auto f = rovatok_->seek(Value(padded(k, 4)), table::Match::Exact);
    if (!f || !*f) {
        p_.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező rovatszám!");
        rovatnev_.clear();
        oszlop_ = 0;
        fokusz_ = SzlFokusz::Rovat;
        return false;
    }
    rovat_ = shell::field_text(*rovatok_, "rovatszam");
    rovatnev_ = shell::field_text(*rovatok_, "rovatnev");
    oszlop_ = shell::field_int(*rovatok_, "oszlop");
    return true;
}

void Szlalevexo::valaszt(const char* urlap, bool (Szlalevexo::*beir)(const std::string&, bool), SzlFokusz hova) {
    auto r = urlapot_nyit(forms_, p_, urlap, {Value("")});
    if (!r) return;
    (void)(this->*beir)(table::trimmed_of(*r), false);
    fokusz_ = hova;
}

void Szlalevexo::rovat_valaszt() { valaszt("rovatkiv", &Szlalevexo::rovat_beir, SzlFokusz::Rovat); }

bool Szlalevexo::gyujto_beir(const std::string& kod, bool typed) {
    std::string k = upper_case(shell::text::trim(kod));
    if (typed && k.empty()) {
        gyujto_.clear();
        gyujtonev_.clear();
        return true;
    }
    auto f = gyujtok_->seek(Value(padded(k, 2)), table::Match::Exact);
    if (!k.empty() && f && *f) {
        gyujto_ = shell::field_text(*gyujtok_, "gyujtosz");
        gyujtonev_ = shell::field_text(*gyujtok_, "gyujtonev");
        return true;
    }
    p_.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező gyűjtő!");
    gyujtonev_.clear();
    if (typed) {
        gyujto_.clear();
        fokusz_ = SzlFokusz::Gyujto;
    } else {
        gyujto_ = k;
    }
    return false;
}

void Szlalevexo::gyujto_valaszt() { valaszt("gyujtoki", &Szlalevexo::gyujto_beir, SzlFokusz::Gyujto); }

SzlFokusz Szlalevexo::fokusz() {
    SzlFokusz f = fokusz_;
    fokusz_ = SzlFokusz::Nincs;
    return f;
}

// ---- the file ----

bool Szlalevexo::kivalaszt() {
    (void)table::zap(*munka_);
    auto mappa = mappa_ ? mappa_() : std::nullopt;
    if (!mappa) {
        vege();
        return false;
    }
    fs::path fajl = *mappa / kKszamlak;
    utvonal_ = fajl.string();
    std::string talalt = resolve_nocase(utvonal_);
    if (!exists_nocase(talalt)) {
        p_.message(Ikon::Hiba, "HIBA!", kNincsKszamlak);
        return true;
    }
    if (Status st = betolt(talalt); !st.ok()) {
        (void)table::zap(*munka_);
        p_.message(Ikon::Hiba, "HIBA!", "A(z) " + utvonal_ + " állomány nem olvasható: " + st.error().message);
        return true;
    }
    betoltve_ = true;
    return true;
}

Status Szlalevexo::betolt(const fs::path& fajl) {
    // A private copy, so that the invoicing program's file is only read, and a file without a
    // code-page mark is read as code page 1250.
    static std::atomic<int> sorszam{0};
    std::string nev = "kszamlak_" + std::to_string(::getpid()) + "_" + std::to_string(++sorszam);
    auto cel = shell::session_file(nev + ".dbf");
    if (!cel) return cel.error();
    auto adat = beolvas(fajl);
    if (!adat) return adat.error();
    if (adat->size() < 32) return Error(ErrorKind::Format, "nem dBASE tábla");
    if ((*adat)[29] == 0) (*adat)[29] = char(dbf_byte_from_codepage(CodePage::Cp1250));
    if (!masolat_.empty()) {
        std::error_code ec;
        fs::remove(masolat_, ec);
    }
    VEXO_TRY(shell::write_private_file(*cel, *adat));
    masolat_ = *cel;
    for (const char* ext : {".fpt", ".dbt"}) {
        fs::path memo = testver(fajl, ext);
        if (memo.empty()) continue;
        auto m = beolvas(memo);
        if (!m) return m.error();
        fs::path mcel = *cel;
        mcel.replace_extension(ext);
        VEXO_TRY(shell::write_private_file(mcel, *m));
    }
    {
        auto src = Cursor::open(cel->string(), OpenMode::ReadOnly);
        if (!src) return src.error();
        // Each value read strictly: a fault names the invoice's record and field in the user's
        // file, never the private copy.
        table::CopyOptions szigoru;
        szigoru.strict = true;
        if (Status st = table::append_from(*munka_, *src, szigoru); !st.ok()) {
            std::string m = st.error().message;
            const std::string sajat = file_name_of(cel->string()), eredeti = file_name_of(fajl.string());
            for (size_t at = m.find(sajat); at != std::string::npos; at = m.find(sajat, at + eredeti.size()))
                m.replace(at, sajat.size(), eredeti);
            return Error(st.error().kind, std::move(m));
        }
    }
    VEXO_TRY(table::replace_all(*munka_, "konyvelhet", [](const table::Record&) -> Result<Value> { return Value(true); }));
    VEXO_TRY(munka_->go_top());
    if (!munka_->eof()) {
        tol_ = table::date_of(munka_->get("datum").value_or(Value()));
        VEXO_TRY(munka_->go_bottom());
        ig_ = table::date_of(munka_->get("datum").value_or(Value()));
    }
    return {};
}

// ---- the review grid ----

int Szlalevexo::sorok() { return int(munka_->record_count()); }

Value Szlalevexo::cella(int sor, SzlOszlop o) {
    if (!munka_->go_to(uint32_t(sor + 1)).ok()) return Value();
    auto get = [&](const std::string& n) { return munka_->get(n).value_or(Value()); };
    auto osszeg = [&](const char* n) {
        Decimal s;
        for (int i = 1; i <= kSzlSorok; ++i) s += table::decimal_of(get(sormezo(n, i)));
        return s;
    };
    switch (o) {
        case SzlOszlop::Konyvelheto: return get("konyvelhet");
        case SzlOszlop::Datum: return get("datum");
        case SzlOszlop::Bizszam: return get("bizszam");
        case SzlOszlop::Szoveg: return get("szoveg");
        case SzlOszlop::Netto: return Value(osszeg("netto"));
        case SzlOszlop::Afa: return Value(osszeg("afa"));
        case SzlOszlop::Brutto: return Value(osszeg("netto") + osszeg("afa"));
    }
    return Value();
}

Status Szlalevexo::cella_beir(int sor, SzlOszlop o, const Value& v) {
    const char* mezo = o == SzlOszlop::Konyvelheto ? "konyvelhet"
                       : o == SzlOszlop::Datum     ? "datum"
                       : o == SzlOszlop::Bizszam   ? "bizszam"
                       : o == SzlOszlop::Szoveg    ? "szoveg"
                                                   : nullptr;
    if (!mezo) return Error(ErrorKind::Invalid, "Az összegek nem módosíthatók.");
    VEXO_TRY(munka_->go_to(uint32_t(sor + 1)));
    return munka_->set(mezo, v);
}

// ---- posting ----

void Szlalevexo::vege() {
    std::string szoveg = std::to_string(konyvelt_) + ". db számla lett lekönyvelve";
    if (kihagyott_ > 0)
        szoveg += "\n" + std::to_string(kihagyott_) +
                  " számla dátuma nem a könyvelési évre esik, ezeket a program nem könyvelte le.";
    p_.message(Ikon::Informacio, "Számlák könyvelése", szoveg);
    rovatok_.reset();
    gyujtok_.reset();
    (void)urlapot_nyit(forms_, p_, "rendez");
}

bool Szlalevexo::konyvel() {
    konyvelt_ = kihagyott_ = 0;
    if (betoltve_ && !rovat_beir(rovat_, false)) return false;
    Status st = table::pack(*munka_);
    std::optional<Cursor> vexo;
    if (st.ok()) {
        auto c = Cursor::open(g_.hova, OpenMode::Shared);
        if (c) vexo = std::move(*c);
        else st = c.error();
    }
    std::vector<uint32_t> uj;
    bool jelolt = false;
    if (st.ok()) st = munka_->go_top();
    while (st.ok() && !munka_->eof()) {
        auto get = [&](const std::string& n) { return munka_->get(n).value_or(Value()); };
        Value jel = get("konyvelhet");
        Date d = table::date_of(get("datum"));
        if (jel.type() == ValueType::Logical && jel.logical() && d >= tol_ && d <= ig_) {
            if (d.is_empty() || d.year() != g_.ev) {
                ++kihagyott_;
            } else {
                if (!jelolt) {
                    st = shell::rendezes_jelol(g_.ktar);
                    jelolt = true;
                    if (!st.ok()) break;
                }
                table::FieldValues e = {{"datum", Value(d)},
                                        {"afaesed", Value(d)},
                                        {"bevet", Value(true)},
                                        {"bizszam", Value(table::trimmed_of(get("bizszam")))},
                                        {"penzkod", get("penzkod")},
                                        {"gyujto", Value(gyujto_)},
                                        {"sorszam", Value(Decimal(int64_t(vexo->record_count()) + 1))},
                                        {"szoveg", Value(table::trimmed_of(get("szoveg")))},
                                        {"cegnev", Value(table::trimmed_of(get("cegnev")))}};
                Decimal netto, afa;
                for (int i = 1; i <= kSzlSorok; ++i) {
                    Decimal n = table::decimal_of(get(sormezo("netto", i))),
                            a = table::decimal_of(get(sormezo("afa", i)));
                    netto += n;
                    afa += a;
                    if (i > 1 && n.is_zero() && a.is_zero()) continue;
                    e.emplace_back(sormezo("rovat", i), Value(rovat_));
                    e.emplace_back(sormezo("oszlop", i), Value(Decimal(oszlop_)));
                    e.emplace_back(sormezo("afakod", i), Value(table::decimal_of(get(sormezo("afakod", i)))));
                    e.emplace_back(sormezo("afa", i), Value(a));
                    e.emplace_back(sormezo("netto", i), Value(n));
                }
                e.emplace_back("afaossz", Value(afa));
                e.emplace_back("nettossz", Value(netto));
                e.emplace_back("bruttossz", Value(netto + afa));
                st = vexo->append(e);
                if (!st.ok()) break;
                uj.push_back(vexo->recno());
                ++konyvelt_;
            }
        }
        st = munka_->skip();
    }
    if (!st.ok()) {
        // What was appended is taken back: the file can be posted again whole.
        for (uint32_t r : uj)
            if (vexo && vexo->go_to(r).ok()) (void)vexo->delete_record();
        konyvelt_ = 0;
        p_.message(Ikon::Hiba, "Hiba!",
                   "A számlák könyvelése megszakadt, egy számla sem lett lekönyvelve: " + st.error().message);
        return false;
    }
    vexo.reset();
    vege();
    return true;
}

}  // namespace vexo::cashbook
