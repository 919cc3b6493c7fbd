/*
 * Builds a flat work table from the cash book and the unpaid invoices and serves the list window
 * from it. nyit() opens the sources and creates the empty table, then feltolt() runs sorok() once
 * per source. After that the sources are not read again: elojel() rewrites the shown amounts and
 * oldalak() the page groups in the work table itself. The condition given to szukit() is kept in
 * the model, because totals, page groups and export walk cursors of their own and have to apply it
 * again.
 */
#include "cashbook/afalike2.h"

#include <unordered_map>

#include "cashbook/mezoindex.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"

namespace vexo::cashbook {

namespace {

using table::Cursor;
using table::FieldDef;

const char* const kBevetel = "bevétel";
const char* const kKiadas = "kiadás";

// Rounds for display only: osszesen() adds the unrounded amounts, and each total is rounded once,
// here.
std::string szam_szoveg(const Decimal& d) { return d.round(0).to_string(); }

}  // namespace

// The sequence number and the partner code are as wide as the book's (six digits), so that a
// book of more than 99,999 entries and every partner code can be listed.
std::vector<FieldDef> afalista_mezok() {
    // `n1`, `a1` and `b1` hold the signed amounts as filled and are not rewritten later; `netto`,
    // `afa` and `brutto` are the shown copies, which elojel() recomputes from them.
    return {{"sorszam", 'N', 6}, {"datum", 'D'},       {"afaesed", 'D'},    {"bizszam", 'C', 50}, {"cegkod", 'N', 6},
            {"cegnev", 'C', 20}, {"szoveg", 'C', 25},  {"bevetel", 'C', 7}, {"gyujto", 'C', 2},   {"rovat", 'C', 4},
            {"afakod", 'N', 2},  {"afaszaz", 'C', 8},  {"netto", 'N', kOsszegJegy},  {"afa", 'N', kOsszegJegy},     {"brutto", 'N', kOsszegJegy},
            {"n1", 'N', kOsszegJegy},     {"a1", 'N', kOsszegJegy},      {"b1", 'N', kOsszegJegy},     {"penzkod", 'C', 1},  {"oldal", 'N', kSorszamJegy}};
}

std::vector<table::TagDef> afalista_tagek(CollationKind c) {
    std::vector<table::TagDef> out;
    // `oldal` has no tag, so oldalak() can write it while walking in a tag's order without moving
    // any row.
    for (const char* t : {"datum", "afaesed", "cegnev", "bizszam", "szoveg", "bevetel", "gyujto", "rovat", "afaszaz", "netto",
                          "afa", "brutto", "penzkod"})
        out.push_back({t, t, false, c});
    return out;
}

const std::vector<std::string>& afalista_export_mezok() {
    // Built once on the first call, so the returned reference stays valid for callers.
    static const std::vector<std::string> m = {"sorszam", "datum",   "afaesed", "bizszam", "cegnev", "szoveg", "bevetel",
                                               "penzkod", "gyujto",  "rovat",   "afaszaz", "netto",  "afa",    "brutto"};
    return m;
}

std::string osszesen_szoveg(const ListaOsszesen& o) {
    return "Tételek száma:\t" + std::to_string(o.db) + " db\n\n" + "Nettó összesen:\t" + szam_szoveg(o.netto) + ",- Ft\n" +
           "ÁFA   összesen:\t" + szam_szoveg(o.afa) + ",- Ft\n" + "Bruttó összesen:\t" + szam_szoveg(o.brutto) + ",- Ft";
}

// The first step that fails returns its error and drops what was opened so far. The work table
// comes last, so none is created when a book or the VAT rates cannot be read.
Result<Afalike2> Afalike2::nyit(const Afalike2Utak& utak) {
    Afalike2 a;
    a.utak_ = utak;
    auto vexo = Cursor::open(utak.hova, table::OpenMode::ReadOnly);
    if (!vexo) return vexo.error();
    a.vexo_.emplace(std::move(*vexo));
    auto szamlak = Cursor::open(utak.hovas, table::OpenMode::ReadOnly);
    if (!szamlak) return szamlak.error();
    a.szamlak_.emplace(std::move(*szamlak));
    auto k = evi_kulcsok(utak.data_folder, utak.ev);
    if (!k) return k.error();
    a.kulcsok_ = std::move(*k);
    auto lista = shell::Munkatabla::letrehoz(afalista_mezok(), afalista_tagek(utak.collation), 1);
    if (!lista) return lista.error();
    a.lista_.emplace(std::move(*lista));
    return a;
}

std::vector<int> Afalike2::afakodok() const {
    std::vector<int> out;
    for (const Kulcs& k : kulcsok_) out.push_back(k.afakod);
    return out;
}

// Appends without emptying the list, so a second call would list every entry twice. The condition
// and the order are taken off first, and the stored condition with them, so that the two agree.
Status Afalike2::feltolt(const Haladas& halad) {
    lista().set_filter({});
    szukites_ = SorFeltetel();
    VEXO_TRY(lista().set_order(""));
    // Both record counts make one scale for the progress: with 800 entries and 200 invoices,
    // invoice record 50 reports 850 of 1000.
    const uint32_t osszes = vexo_->record_count() + szamlak_->record_count();
    uint32_t pozicio = 0;
    VEXO_TRY(sorok(*vexo_, false, pozicio, osszes, halad));
    VEXO_TRY(sorok(*szamlak_, true, pozicio, osszes, halad));
    // sorok() has just written signed amounts into the shown fields, which is the state this flag
    // stands for.
    negativ_ = true;
    return lista().go_top();
}

Status Afalike2::sorok(Cursor& tabla, bool szamla, uint32_t& pozicio, uint32_t osszes, const Haladas& halad) {
    auto olvaso = KonyvOlvaso::of(tabla.schema(), KonyvOlvaso::kDatumok | KonyvOlvaso::kSzovegek);
    if (!olvaso) return olvaso.error();
    std::unordered_map<int, std::string> nevek;
    // If a VAT code occurs twice, emplace keeps the name that came first.
    for (const Kulcs& k : kulcsok_) nevek.emplace(k.afakod, k.afanev);

    Cursor& l = lista();
    const table::Schema& s = l.schema();
    auto fi = [&](const char* n) { return s.find(n); };
    const int f_sorszam = fi("sorszam"), f_datum = fi("datum"), f_afaesed = fi("afaesed"), f_bizszam = fi("bizszam"),
              f_cegkod = fi("cegkod"), f_cegnev = fi("cegnev"), f_szoveg = fi("szoveg"), f_bevetel = fi("bevetel"),
              f_gyujto = fi("gyujto"), f_rovat = fi("rovat"), f_afakod = fi("afakod"), f_afaszaz = fi("afaszaz"),
              f_netto = fi("netto"), f_afa = fi("afa"), f_brutto = fi("brutto"), f_n1 = fi("n1"), f_a1 = fi("a1"),
              f_b1 = fi("b1"), f_penzkod = fi("penzkod"), f_oldal = fi("oldal");
    const Value bevetel(kBevetel), kiadas(kKiadas), nulla(Decimal(0)), ures_datum{Date()};
    std::vector<std::pair<int, Value>> e;
    const uint32_t elotte = pozicio;
    Status st = olvaso->olvas(
        tabla,
        [&](const Bejegyzes& b) -> Status {
            for (size_t i = 0; i < b.sorok.size(); ++i) {
                const Sor& sor = b.sorok[i];
                if (i > 0 && sor.rovat.empty()) continue;
                // Expenses are stored negative: net 1000 and VAT 270 become -1000, -270 and a
                // gross of -1270.
                const Decimal elojel = b.bevet ? Decimal(1) : Decimal(-1);
                const Decimal netto = sor.netto * elojel, afa = sor.afa * elojel, brutto = (sor.netto + sor.afa) * elojel;
                auto nev = nevek.find(sor.afakod);
                e.clear();
                // An invoice gets number 0 and an empty booking date; the grid tells these rows
                // from booked ones by that 0.
                e.emplace_back(f_sorszam, szamla ? nulla : Value(Decimal(static_cast<long long>(b.sorszam))));
                e.emplace_back(f_datum, szamla ? ures_datum : Value(b.datum));
                e.emplace_back(f_afaesed, Value(b.afaesed));
                e.emplace_back(f_bizszam, Value(b.bizszam));
                e.emplace_back(f_cegkod, Value(Decimal(static_cast<long long>(b.cegkod))));
                e.emplace_back(f_cegnev, Value(b.cegnev));
                e.emplace_back(f_szoveg, Value(b.szoveg));
                e.emplace_back(f_bevetel, b.bevet ? bevetel : kiadas);
                e.emplace_back(f_gyujto, Value(b.gyujto));
                e.emplace_back(f_rovat, Value(sor.rovat));
                e.emplace_back(f_afakod, Value(Decimal(sor.afakod)));
                // A VAT code missing from the year's rates leaves the name empty and does not stop
                // the fill.
                e.emplace_back(f_afaszaz, Value(nev == nevek.end() ? std::string() : nev->second));
                for (int f : {f_netto, f_n1}) e.emplace_back(f, Value(netto));
                for (int f : {f_afa, f_a1}) e.emplace_back(f, Value(afa));
                for (int f : {f_brutto, f_b1}) e.emplace_back(f, Value(brutto));
                e.emplace_back(f_penzkod, Value(b.penzkod));
                e.emplace_back(f_oldal, nulla);
                VEXO_TRY(shell::sor_tulcsordul(l.append_fields(e),
                                               szamla ? "a(z) " + b.bizszam + " számla"
                                                      : "a(z) " + std::to_string(b.sorszam) + ". sorszámú tétel"));
            }
            return Status{};
        },
        [&](uint32_t recno, uint32_t) {
            pozicio = elotte + recno;
            if (halad) halad(pozicio, osszes);
        });
    // Set from the record count whatever the last callback reported, so the next table's positions
    // start after this whole table.
    pozicio = elotte + tabla.record_count();
    return st;
}

Status Afalike2::elojel(bool negativ) {
    // negativ_ tells what the shown fields hold now, so asking for the same state again costs no
    // walk.
    if (negativ == negativ_) return {};
    Cursor& l = lista();
    // 0 stands for "no current record", in which case nothing is restored at the end.
    const uint32_t itt = l.eof() ? 0 : l.recno();
    auto c = l.again();
    if (!c) return c.error();
    const int f_bevetel = c->field_index("bevetel"), f_n1 = c->field_index("n1"), f_a1 = c->field_index("a1"),
              f_b1 = c->field_index("b1");
    VEXO_TRY(c->go_top());
    Value v;
    table::FieldValues uj;
    const std::string nevek[] = {"netto", "afa", "brutto"};
    const int forrasok[] = {f_n1, f_a1, f_b1};
    while (!c->eof()) {
        table::Record r = c->record();
        VEXO_TRY(r.get_into(f_bevetel, v));
        // "kiadás" is one character shorter than the field's seven, so only the start is compared;
        // a padding blank at the end does no harm.
        if (v.is_text() && v.text().rfind(kKiadas, 0) == 0) {
            uj.clear();
            for (int i = 0; i < 3; ++i) {
                VEXO_TRY(r.get_into(forrasok[i], v));
                Decimal d = table::decimal_of(v);
                // Computed from the stored amount, not by flipping the shown one: a stored -1270
                // shows as -1270 or 1270, however often the switch is used.
                uj.emplace_back(nevek[i], Value(negativ ? d : -d));
            }
            VEXO_TRY(c->replace(uj));
        }
        VEXO_TRY(c->skip());
    }
    // Changed only after the whole walk. After an error halfway the old value remains, so
    // repeating the call is not skipped and writes every expense row again.
    negativ_ = negativ;
    if (itt) return l.go_to(itt);
    return {};
}

Status Afalike2::szukit(SorFeltetel sz) {
    szukites_ = std::move(sz);
    // The predicate comes from the member, because `sz` has already been moved from.
    lista().set_filter(szukites_.predikatum());
    return lista().go_top();
}

Status Afalike2::sorrend(std::string_view tag) { return lista().set_order(tag); }

namespace {

// A second cursor on the list in its order and through its condition.
Result<Cursor> ugyanugy(Cursor& l, const SorFeltetel& sz) {
    auto c = l.again();
    if (!c) return c.error();
    // Order and condition are set before go_top(), so that the cursor starts on the first row that
    // meets the condition in that order.
    VEXO_TRY(c->set_order(l.order()));
    c->set_filter(sz.predikatum());
    VEXO_TRY(c->go_top());
    return c;
}

}  // namespace

Result<ListaOsszesen> Afalike2::osszesen() {
    auto c = ugyanugy(lista(), szukites_);
    if (!c) return c.error();
    // Sums do not depend on the order, so the walk goes back to the list's own order and starts
    // again from its top.
    VEXO_TRY(c->set_order(""));
    VEXO_TRY(c->go_top());
    ListaOsszesen o;
    const int f_netto = c->field_index("netto"), f_afa = c->field_index("afa"), f_brutto = c->field_index("brutto");
    Value v;
    auto add = [&](const table::Record& r, int f, Decimal& sum) -> Status {
        VEXO_TRY(r.get_into(f, v));
        // Adds the amounts as shown: an income of 1270 and an expense of 1270 total 0 with
        // negative expenses, 2540 without. A value that is not numeric adds nothing, though its
        // row is counted.
        if (v.is_numeric()) sum += v.as_decimal();
        return {};
    };
    while (!c->eof()) {
        table::Record r = c->record();
        ++o.db;
        VEXO_TRY(add(r, f_netto, o.netto));
        VEXO_TRY(add(r, f_afa, o.afa));
        VEXO_TRY(add(r, f_brutto, o.brutto));
        VEXO_TRY(c->skip());
    }
    return o;
}

// Rows 1-47 get group 0, rows 48-95 group 1, row 96 starts group 2. Rows outside the condition
// keep their old value, so the numbering has to be repeated after a change of condition or order.
Status Afalike2::oldalak() {
    auto c = ugyanugy(lista(), szukites_);
    if (!c) return c.error();
    const int f_oldal = c->field_index("oldal");
    int64_t n = 0;
    while (!c->eof()) {
        VEXO_TRY(c->set(f_oldal, Value(Decimal(static_cast<long long>(afalista_oldal(++n))))));
        VEXO_TRY(c->skip());
    }
    return {};
}

Result<Cursor> Afalike2::export_masolat() {
    std::vector<FieldDef> mezok;
    const std::vector<FieldDef> minden = afalista_mezok();
    // The outer loop goes over the export names, so the copy has their column order: `penzkod`
    // follows `bevetel` here, while in the list it stands near the end.
    for (const std::string& n : afalista_export_mezok())
        for (const FieldDef& d : minden)
            if (d.name == n) mezok.push_back(d);
    auto c = ugyanugy(lista(), szukites_);
    if (!c) return c.error();
    auto cel = table::create_temp(std::filesystem::current_path().string(), mezok);
    if (!cel) return cel.error();
    VEXO_TRY(table::append_from(*cel, *c));
    VEXO_TRY(cel->go_top());
    return cel;
}

}  // namespace vexo::cashbook
