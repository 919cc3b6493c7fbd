#include "cashbook/szlalike_kiegy.h"

#include <cstring>

#include "cashbook/datmegad.h"
#include "cashbook/konyv.h"
#include "shell/bovito.h"
#include "shell/helpers.h"
#include "shell/rendezjel.h"

namespace vexo::cashbook {

namespace {

using table::Cursor;
using table::FieldValues;

Decimal number_of(const Value& v) { return v.is_numeric() ? v.as_decimal() : Decimal(0); }

std::string text_of(const Value& v) { return v.is_text() ? shell::text::trim(v.text()) : std::string(); }

// The fields of the invoice named, taken over as they are.
void atvesz(FieldValues& out, const FieldValues& szamla, std::initializer_list<const char*> nevek) {
    for (const char* n : nevek) out.emplace_back(n, mezo_erteke(szamla, n));
}

void sor_atvesz(FieldValues& out, const FieldValues& szamla, int tol, int ig) {
    for (int s = tol; s <= ig; ++s)
        for (const char* n : {"rovat", "afakod", "afa", "netto", "oszlop"}) {
            std::string f = sormezo(n, s);
            out.emplace_back(f, mezo_erteke(szamla, f));
        }
}

void beallit(FieldValues& v, std::string_view nev, Value ertek) {
    for (auto& [k, e] : v)
        if (k == nev) {
            e = std::move(ertek);
            return;
        }
    v.emplace_back(std::string(nev), std::move(ertek));
}

// The values of the fields the table has; null values (fields the invoice table lacks) left out.
FieldValues letezo(const Cursor& c, const FieldValues& v) {
    FieldValues out;
    for (auto& [k, e] : v)
        if (c.field_index(k) >= 0 && !e.is_null()) out.emplace_back(k, e);
    return out;
}

Status torol(Cursor& c, uint32_t rec) {
    VEXO_TRY(c.go_to(rec));
    return c.delete_record();
}

}  // namespace

Result<Kulcstabla> ev_kulcsai(const shell::Globals& g) {
    auto afak = Cursor::open(shell::afak_tabla(g.kev), table::OpenMode::ReadOnly);
    if (!afak) return Error(afak.error().kind, std::string("A(z) ") + shell::afak_tabla(g.kev) + " tábla nem nyitható meg: " + afak.error().message);
    auto sorok = kulcsok_of(*afak);
    if (!sorok) return sorok.error();
    return Kulcstabla(std::move(*sorok), true);
}

bool reszfizetheto(const FieldValues& szamla) {
    for (int s = 2; s <= kSorok; ++s) {
        if (!text_of(mezo_erteke(szamla, sormezo("rovat", s))).empty()) return false;
        if (!number_of(mezo_erteke(szamla, sormezo("netto", s))).is_zero()) return false;
        if (!number_of(mezo_erteke(szamla, sormezo("afa", s))).is_zero()) return false;
    }
    return true;
}

Result<KiegyenlitesTerv> kiegyenlites_terv(const FieldValues& szamla, const KiegyenlitesAdat& adat, const Decimal& p) {
    Decimal brutto = number_of(mezo_erteke(szamla, "bruttossz"));
    KiegyenlitesTerv t;
    bool resz = false;
    Decimal a;
    if (adat.reszfizetes) {
        if (!reszfizetheto(szamla))
            return Error(ErrorKind::Invalid, "Részteljesítés csak olyan számlánál adható meg, amelynek csak egy tételsora van!");
        a = brutto.is_negative() ? -adat.befolyt.abs() : adat.befolyt.abs();
        if (a.is_zero() || a.abs() > brutto.abs()) return Error(ErrorKind::Invalid, kReszfizetesHiba);
        resz = a.abs() < brutto.abs();
    }

    // The cash-book entry.
    FieldValues& e = t.tetel;
    e.emplace_back("datum", Value(adat.datum));
    e.emplace_back("bizszam", Value(adat.bizszam));
    atvesz(e, szamla, {"cegkod", "cegnev", "szoveg", "gyujto"});
    e.emplace_back("penzkod", Value(adat.penzkod));
    sor_atvesz(e, szamla, 1, kSorok);
    atvesz(e, szamla, {"nettossz", "afaossz", "bruttossz", "bevet"});
    e.emplace_back("afaesed", Value(adat.afaesed));
    atvesz(e, szamla, {"telj", "t_afaelter", "t_afaossz", "t_afadat", "korrekcio", "ebizszam", "ekelte", "etelj", "eafa",
                       "enetto", "vegszamla", "vegsznetto", "vegszafa"});
    Decimal afa1 = number_of(mezo_erteke(szamla, "afa1")), netto1 = number_of(mezo_erteke(szamla, "netto1"));
    Decimal fizetett_afa = afa1, fizetett_netto = netto1;
    Decimal fizetett_afaossz = number_of(mezo_erteke(szamla, "afaossz"));
    Decimal fizetett_nettossz = number_of(mezo_erteke(szamla, "nettossz")), fizetett_brutto = brutto;
    if (resz) {
        fizetett_afa = afa_bruttobol(a, p);
        fizetett_netto = a - fizetett_afa;
        fizetett_afaossz = fizetett_afa;
        fizetett_nettossz = fizetett_netto;
        fizetett_brutto = a;
        beallit(e, "afa1", Value(fizetett_afa));
        beallit(e, "netto1", Value(fizetett_netto));
        beallit(e, "afaossz", Value(fizetett_afaossz));
        beallit(e, "nettossz", Value(fizetett_nettossz));
        beallit(e, "bruttossz", Value(fizetett_brutto));
    }
    Value tdat = mezo_erteke(szamla, "t_afadat");
    Date t_afadat = tdat.type() == ValueType::Date ? tdat.date() : Date();
    if (t_afadat.is_empty() || t_afadat != adat.afaesed) beallit(e, "t_afaelter", Value(true));

    // The settled-invoice record.
    FieldValues& k = t.kiegyenlitett;
    k.emplace_back("afaesed", Value(adat.datum));
    atvesz(k, szamla, {"datum", "telj", "kelt", "puafas", "t_afadat", "bizszam", "cegkod", "cegnev", "szoveg", "gyujto"});
    k.emplace_back("penzkod", Value(adat.penzkod));
    atvesz(k, szamla, {"rovat1", "afakod1", "oszlop1"});
    k.emplace_back("afa1", Value(fizetett_afa));
    k.emplace_back("netto1", Value(fizetett_netto));
    sor_atvesz(k, szamla, 2, kSorok);
    k.emplace_back("nettossz", Value(fizetett_nettossz));
    k.emplace_back("afaossz", Value(fizetett_afaossz));
    k.emplace_back("bruttossz", Value(fizetett_brutto));
    atvesz(k, szamla, {"bevet", "t_afaelter", "t_afaossz", "korrekcio", "ebizszam", "ekelte", "etelj", "eafa", "enetto",
                       "vegszamla", "vegsznetto", "vegszafa"});

    // The invoice.
    t.teljes = !resz;
    if (resz) {
        Decimal r = brutto - a;
        Decimal afa = afa1 - fizetett_afa;
        t.maradek = {{"afa1", Value(afa)},       {"netto1", Value(r - afa)}, {"afaossz", Value(afa)},
                     {"nettossz", Value(r - afa)}, {"bruttossz", Value(r)}};
    }
    return t;
}

Result<std::string> szamla_kep(const Cursor& szamlak, uint32_t rec) {
    auto c = szamlak.again();
    if (!c) return c.error();
    VEXO_TRY(c->go_to(rec));
    if (c->eof()) return Error(ErrorKind::NotFound, "A számla nem található (" + std::to_string(rec) + ". tétel).");
    std::string kep;
    VEXO_TRY(c->table().read(rec, kep));
    return kep;
}

Result<KiegyenlitesEredmeny> kiegyenlites_ir(const std::string& ktar, const Cursor& szamlak, uint32_t rec,
                                            const std::string& kep, Cursor& vexo, Cursor& kszamlak,
                                            const KiegyenlitesAdat& adat, const Kulcstabla& kulcsok) {
    auto c = szamlak.again();
    if (!c) return c.error();
    c->set_show_deleted(true);
    VEXO_TRY(c->lock_record(rec));
    struct Zar {
        Cursor& c;
        uint32_t rec;
        ~Zar() { c.unlock_record(rec); }
    } zar{*c, rec};
    VEXO_TRY(c->go_to(rec));
    std::string most;
    if (!c->eof()) VEXO_TRY(c->table().read(rec, most));
    if (c->eof() || most != kep)
        return Error(ErrorKind::Conflict, "a számlát időközben más kiegyenlítette, módosította vagy törölte");
    FieldValues szamla = minden_mezo(*c);
    int afakod1 = int(number_of(mezo_erteke(szamla, "afakod1")).truncate().to_int64().value_or(0));
    auto terv = kiegyenlites_terv(szamla, adat, kulcsok.szazalek(afakod1));
    if (!terv) return terv.error();

    // The entry waits for the re-sort: the mark first, so that it is set whatever follows.
    VEXO_TRY(shell::rendezes_jelol(ktar));
    KiegyenlitesEredmeny out;
    out.teljes = terv->teljes;
    VEXO_TRY(vexo.append(letezo(vexo, terv->tetel)));
    out.tetel = vexo.recno();
    if (Status st = kszamlak.append(letezo(kszamlak, terv->kiegyenlitett)); !st.ok()) {
        (void)torol(vexo, out.tetel);
        return st.error();
    }
    out.kiegyenlitett = kszamlak.recno();
    Status st = terv->teljes ? c->delete_record() : c->replace(terv->maradek);
    if (!st.ok()) {
        (void)torol(kszamlak, out.kiegyenlitett);
        (void)torol(vexo, out.tetel);
        return st.error();
    }
    return out;
}

}  // namespace vexo::cashbook
