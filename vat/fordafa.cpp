/*
 * Books the VAT of an entry or invoice that carries none itself as a pair of cash-book entries,
 * one payable (income) and one deductible (expense). nyit() opens the tables, reads the source
 * record and fills both blocks from it; the setters then change a block and report refusals
 * through the prompter and the focus fields. ment() checks the blocks and calls ir(), which
 * appends the entries in buffered form, writes them back together and then moves the desk
 * balances. Until that write-back a failure can be undone with revert(); after it the entries
 * stay, and a balance that could not be moved is left to the next re-sort.
 */
#include "vat/fordafa.h"

#include <algorithm>
#include <filesystem>

#include "cashbook/konyvolvaso.h"
#include "cashbook/tetelurlap.h"
#include "platform/core/text.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/rendezjel.h"

namespace vexo::vat {

using cashbook::Folytato;
using cashbook::kSorok;
using cashbook::Sor;
using cashbook::Sorok;
using cashbook::Tetel;
using shell::Ikon;
using table::Cursor;
using table::OpenMode;

namespace {

using shell::text::trim;

// The first `n` characters of a UTF-8 text.
std::string elso_karakterek(const std::string& s, size_t n) {
    // Walks whole characters, so a cut cannot fall inside one: the first 2 characters of "ÁFA" are
    // 3 bytes, since Á takes two.
    size_t i = 0, db = 0;
    while (i < s.size() && db < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // anything else is stepped as four.
        i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        ++db;
    }
    // A sequence broken off at the end of the text can carry i past it, hence the limit.
    return s.substr(0, std::min(i, s.size()));
}

// Without a tag the table keeps its record order; the tables searched with seek() are opened with
// the tag of their key.
Result<Cursor> megnyit(const std::string& path, OpenMode mode = OpenMode::Shared, const char* tag = nullptr) {
    auto c = Cursor::open(path, mode);
    if (!c) return c.error();
    if (tag) VEXO_TRY(c->set_order(tag));
    return c;
}

}  // namespace

bool elfogadott_kulcs(int afakod) {
    return std::find(kForditottKulcsok.begin(), kForditottKulcsok.end(), afakod) != kForditottKulcsok.end();
}

// A line counts when it has no VAT, its net is not 0 and its code falls in at least one of the
// four ranges. Overlapping ranges do not count it twice, as the first hit returns.
bool minosul(const Sor& s, const Tartomanyok& t) {
    if (s.afakod != cashbook::kNincsAfa || s.netto.is_zero()) return false;
    for (size_t i = 0; i < 4; ++i)
        if (cashbook::teljes_tartomanyban(s.rovat, t.tol[i], t.ig[i])) return true;
    return false;
}

Decimal minosito_netto(const Sorok& sorok, const Tartomanyok& t) {
    Decimal n;
    for (const Sor& s : sorok)
        if (minosul(s, t)) n += s.netto;
    return n;
}

// Steps the digits at the end of a voucher number and keeps what stands before them: "BK/09" goes
// up to "BK/10", "A99" to "A100", while "A100" goes down to "A099" with its width kept. A number
// without closing digits comes back trimmed but otherwise unchanged.
std::string bizszam_lepes(std::string_view bizszam, int irany) {
    std::string b = trim(bizszam);
    size_t d = 0;
    while (d < b.size() && b[b.size() - 1 - d] >= '0' && b[b.size() - 1 - d] <= '9') ++d;
    if (d == 0) return b;
    std::string eleje = b.substr(0, b.size() - d);
    // The digits can be longer than any integer: step them as text.
    std::string szam = b.substr(b.size() - d);
    if (irany > 0) {
        // Carry: closing nines turn to 0 and the digit before them grows by one. If all were
        // nines, a 1 is put in front.
        int i = int(szam.size()) - 1;
        while (i >= 0 && szam[size_t(i)] == '9') szam[size_t(i--)] = '0';
        if (i < 0) szam.insert(szam.begin(), '1');
        else ++szam[size_t(i)];
    } else {
        // This test also protects the borrow loop below, which has no bound of its own: a non-zero
        // digit is sure to stop it.
        if (szam.find_first_not_of('0') == std::string::npos) return b;  // 0 stays
        int i = int(szam.size()) - 1;
        while (szam[size_t(i)] == '0') szam[size_t(i--)] = '9';
        --szam[size_t(i)];
    }
    return eleje + szam;
}

// Any table that cannot be opened ends the call with its error, and the half-built object is
// freed. The order matters: VAT keys, desks and registers have to be in place before the blocks
// are filled, because the setters used for that look things up in them.
Result<std::unique_ptr<Fordafa>> Fordafa::nyit(const Utak& u, shell::Prompter& p) {
    std::unique_ptr<Fordafa> f(new Fordafa(u, p));
    auto kulcsok = cashbook::evi_kulcsok(std::filesystem::current_path(), u.ev);
    if (!kulcsok) return kulcsok.error();
    f->kulcsok_ = std::move(*kulcsok);

    auto vexo = megnyit(u.hova);
    if (!vexo) return vexo.error();
    // Appended entries stay in the buffer until they are written back, which is what lets ment()
    // drop them with revert().
    VEXO_TRY(vexo->set_buffering(table::Buffering::TableOptimistic));
    // A second cursor on the same book, so that ir() can read the last record without moving the
    // one that appends.
    auto vexo1 = vexo->again();
    if (!vexo1) return vexo1.error();
    f->vexo_ = std::move(*vexo);
    f->vexo1_ = std::move(*vexo1);
    auto pb = megnyit(u.hovape);
    if (!pb) return pb.error();
    f->pb_ = std::move(*pb);
    auto desks = cashbook::Penztarak::of(*f->pb_);
    if (!desks) return desks.error();
    f->penztarak_ = std::move(*desks);
    auto conf = megnyit("conf.dbf");
    if (!conf) return conf.error();
    f->conf_ = std::move(*conf);
    VEXO_TRY(f->conf_->go_top());
    auto rovatok = megnyit("rovatok.dbf", OpenMode::Shared, "rovatszam");
    if (!rovatok) return rovatok.error();
    f->rovatok_ = std::move(*rovatok);
    auto gyujtok = megnyit("gyujtok.dbf", OpenMode::Shared, "gyujtosz");
    if (!gyujtok) return gyujtok.error();
    f->gyujtok_ = std::move(*gyujtok);

    // The source: the entry or invoice just written.
    auto forras = megnyit(u.forras, OpenMode::ReadOnly);
    if (!forras) return forras.error();
    auto olvaso = cashbook::KonyvOlvaso::of(forras->schema(), cashbook::KonyvOlvaso::kDatumok | cashbook::KonyvOlvaso::kSzovegek);
    if (!olvaso) return olvaso.error();
    VEXO_TRY(forras->go_to(u.recno));
    // A record number beyond the table leaves the cursor at the end; reading on would take an
    // entry from no record.
    if (forras->eof()) return Error(ErrorKind::NotFound, forras->schema().where() + ": nincs " + std::to_string(u.recno) + ". rekord");
    cashbook::Bejegyzes b;
    VEXO_TRY(olvaso->bejegyzes(forras->record(), b));

    Tartomanyok t;
    for (size_t i = 0; i < 4; ++i) {
        t.tol[i] = shell::field_text(*f->conf_, "fordafat" + std::to_string(i + 1));
        t.ig[i] = shell::field_text(*f->conf_, "fordafai" + std::to_string(i + 1));
    }
    Decimal n = minosito_netto(b.sorok, t);
    // Has to be set before the loop, since afa_of() computes with this key.
    f->afakod_ = cashbook::alap_afakod(u.ev);
    f->falapotis_ = shell::field_bool(*f->conf_, "falapotis");
    for (int k = 0; k < 2; ++k) {
        FBlokk& bl = f->blokk(k);
        // Both dates of a block start from the source's VAT due date, not from its entry date.
        bl.datum = bl.afaesed = b.afaesed;
        bl.bizszam = b.bizszam;
        bl.cegkod = b.cegkod;
        bl.cegnev = b.cegnev;
        bl.megjegyzes = (k == kFizetendo ? "Fiz.ÁFA " : "Lev.ÁFA ") + trim(b.szoveg);
        bl.netto = n;
        bl.afa = f->afa_of(n);
        f->penzkod_beir(k, "P");
        f->gyujto_beir(k, b.gyujto);
        // The remembered code is offered as it stands; it is checked when the user leaves it.
        bl.rovat = shell::field_text(*f->conf_, k == kFizetendo ? "fordafar1" : "fordafar2");
        if (!bl.rovat.empty()) {
            auto found = f->rovatok_->seek(Value(pad_right(bl.rovat, 4)), table::Match::Exact);
            if (found && *found) bl.rovatnev = shell::field_text(*f->rovatok_, "rovatnev");
        }
    }
    // The setters called in the loop may have marked a field as refused. The form starts without
    // such a mark.
    f->fokusz_ = FMezo::Nincs;
    return f;
}

// A key missing from the year's list gives 0 tax, not an error.
Decimal Fordafa::afa_of(const Decimal& netto) const {
    for (const auto& k : kulcsok_)
        if (k.afakod == afakod_) return cashbook::afa_nettobol(netto, k.afaszaz);
    return Decimal(0);
}

// Recomputes the tax of both blocks from their net amounts, so a tax entered by hand is
// overwritten.
void Fordafa::kulcs_valaszt(int afakod) {
    afakod_ = afakod;
    for (auto& b : blokkok_) b.afa = afa_of(b.netto);
}

void Fordafa::netto_beir(int b, const Decimal& netto) {
    blokk(b).netto = netto;
    blokk(b).afa = afa_of(netto);
}

void Fordafa::conf_ir(std::string_view mezo, const Value& v) {
    // One field of the one configuration record, written alone under its lock; a record this
    // user cannot write keeps the old value (the booking does not depend on it).
    if (conf_->eof() || conf_->field_index(mezo) < 0) return;
    (void)conf_->set(mezo, v);
}

void Fordafa::set_falapotis(bool be) {
    falapotis_ = be;
    conf_ir("falapotis", Value(be));
}

// Shows the message and records where the cursor should go. The fixed false lets a check return
// this call directly.
bool Fordafa::hiba(FMezo m, int b, Ikon ikon, const char* cim, std::string_view szoveg) {
    p_.message(ikon, cim, szoveg);
    fokusz_ = m;
    fokusz_blokk_ = b;
    return false;
}

// A block is not left with an unknown desk: a refused or empty code is replaced by the first desk
// of the list, or by nothing when the list is empty. The return value is false even then, so the
// caller knows the entry was changed.
bool Fordafa::penzkod_beir(int b, const std::string& kod) {
    FBlokk& bl = blokk(b);
    std::string k = trim(kod);
    if (const cashbook::Penztar* d = k.empty() ? nullptr : penztarak_.keres(k)) {
        bl.penzkod = d->kod;
        bl.penznev = d->nev;
        return true;
    }
    p_.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező pénzforgalmi hely!");
    if (!penztarak_.sorok().empty()) {
        bl.penzkod = penztarak_.sorok().front().kod;
        bl.penznev = penztarak_.sorok().front().nev;
    } else {
        bl.penzkod.clear();
        bl.penznev.clear();
    }
    fokusz_ = FMezo::Penzkod;
    fokusz_blokk_ = b;
    return false;
}

// The code is optional, so an empty one is accepted. An unknown one is cleared from the block.
bool Fordafa::gyujto_beir(int b, const std::string& kod) {
    FBlokk& bl = blokk(b);
    std::string k = trim(kod);
    if (k.empty()) {
        bl.gyujto.clear();
        bl.gyujtonev.clear();
        return true;
    }
    // The key is padded to 2 characters for the exact match, while the block keeps the trimmed
    // code.
    auto found = gyujtok_->seek(Value(pad_right(k, 2)), table::Match::Exact);
    if (found && *found) {
        bl.gyujto = k;
        bl.gyujtonev = shell::field_text(*gyujtok_, "gyujtonev");
        return true;
    }
    bl.gyujto.clear();
    bl.gyujtonev.clear();
    return hiba(FMezo::Gyujto, b, Ikon::Figyelmeztetes, "Hiba!", "Nem létező gyűjtő!");
}

// The payable block takes income codes and the deductible one expense codes. A code of the wrong
// kind is cleared, an unknown one stays in the block without a name. The setting is written for an
// accepted or an empty code, so a refused one does not replace the remembered one.
bool Fordafa::rovat_beir(int b, const std::string& kod) {
    FBlokk& bl = blokk(b);
    std::string k = trim(kod);
    const char* mezo = b == kFizetendo ? "fordafar1" : "fordafar2";
    if (k.empty()) {
        bl.rovat.clear();
        bl.rovatnev.clear();
        conf_ir(mezo, Value(""));
        return true;
    }
    auto found = rovatok_->seek(Value(pad_right(k, 4)), table::Match::Exact);
    if (!found || !*found) {
        bl.rovat = k;
        bl.rovatnev.clear();
        return hiba(FMezo::Rovat, b, Ikon::Figyelmeztetes, "Hiba!", "Nem létező rovatszám!");
    }
    bool bevetel = shell::field_bool(*rovatok_, "bevetel");
    if (b == kFizetendo && !bevetel) {
        bl.rovat.clear();
        bl.rovatnev.clear();
        return hiba(FMezo::Rovat, b, Ikon::Figyelmeztetes, "Hibás rovatszám", "Csak bevételhez tartozó rovatszámot adhat meg!");
    }
    if (b == kLevonhato && bevetel) {
        bl.rovat.clear();
        bl.rovatnev.clear();
        return hiba(FMezo::Rovat, b, Ikon::Figyelmeztetes, "Hibás rovatszám", "Csak kiadáshoz tartozó rovatszámot adhat meg!");
    }
    bl.rovat = k;
    bl.rovatnev = shell::field_text(*rovatok_, "rovatnev");
    conf_ir(mezo, Value(k));
    return true;
}

// Stepping applies when the source is an invoice; otherwise the number stays as it is.
void Fordafa::bizszam_lep(int b, int irany) {
    if (u_.szamla) blokk(b).bizszam = bizszam_lepes(blokk(b).bizszam, irany);
}

// The first failed check shows its message and ends the call, so the user deals with one problem
// at a time. True means the form has nothing left to do.
bool Fordafa::ment() {
    fokusz_ = FMezo::Nincs;
    const FBlokk& fiz = blokk(kFizetendo);
    const FBlokk& lev = blokk(kLevonhato);
    if (fiz.datum.is_empty() || fiz.datum.year() != u_.ev)
        return hiba(FMezo::Datum, kFizetendo, Ikon::Hiba, "HIBA!", shell::hibas_datum(u_.ev));
    if (fiz.ki && fiz.rovat.empty())
        return hiba(FMezo::Rovat, kFizetendo, Ikon::Figyelmeztetes, "Hiányzó adat!", "Nem adta meg a rovatszámot!");
    if (lev.ki && lev.rovat.empty())
        return hiba(FMezo::Rovat, kLevonhato, Ikon::Figyelmeztetes, "Hiányzó adat!", "Nem adta meg a rovatszámot!");
    if (!elfogadott_kulcs(afakod_))
        return hiba(FMezo::Kulcs, kFizetendo, Ikon::Figyelmeztetes, "Hibás adat!",
                    "Csak 27%-os, 25%-os, 20%-os, 18%-os vagy 5%-os áfakulcs adható meg!");
    // With both blocks switched off nothing is written, yet the result is success. The date and
    // the key have been checked by then all the same.
    if (!fiz.ki && !lev.ki) return true;
    if (Status st = ir(); !st.ok()) {
        // Drops the entries still in the buffer, so a failed booking leaves no half pair to be
        // written later.
        vexo_->revert();
        p_.message(Ikon::Figyelmeztetes, "Adathiba",
                   st.error().kind == ErrorKind::Conflict ? cashbook::kAdathiba
                                                          : std::string(cashbook::kAdathiba) + "\n" + st.error().message);
        return false;
    }
    return true;
}

// An error returned from here means the pair was not stored, and ment() answers it with revert().
// Failures after the write-back are therefore reported here and not returned.
Status Fordafa::ir() {
    // The column of a block's code; the fallback when the register has none.
    auto oszlop_of = [&](const std::string& kod, int nincs) {
        auto found = rovatok_->seek(Value(pad_right(kod, 4)), table::Match::Exact);
        if (!found || !*found) return nincs;
        int o = shell::field_int(*rovatok_, "oszlop");
        return o;
    };
    // The text is cut to the width of the book's own field; 25 serves when the schema has no such
    // field.
    int szoveg_hossz = 25;
    if (int i = vexo_->schema().find("szoveg"); i >= 0) szoveg_hossz = vexo_->schema().fields()[size_t(i)].width;

    auto f = Folytato::kezd(*vexo_, *vexo1_, penztarak_, u_.ktar);
    if (!f) return f.error();
    // The last record of the book, read under the append lock: the first entry copies it,
    // the second copies the first.
    VEXO_TRY(vexo1_->go_bottom());
    // Stays empty when the book has no records yet; the fields set below are then added instead of
    // replaced.
    table::FieldValues masolat;
    if (!vexo1_->eof()) masolat = cashbook::minden_mezo(*vexo1_);
    std::vector<std::pair<std::string, Decimal>> mozgas;  // desk code, balance change
    for (int b = 0; b < 2; ++b) {
        const FBlokk& bl = blokk(b);
        // A switched-off block leaves no trace, and the other one then copies the last record of
        // the book.
        if (!bl.ki) continue;
        bool bevet = b == kFizetendo;
        Tetel t;
        t.bevet = bevet;
        t.penzkod = bl.penzkod;
        Sor& s = t.sorok[0];
        s.rovat = bl.rovat;
        s.oszlop = oszlop_of(bl.rovat, bevet ? 2 : 6);
        s.afakod = afakod_;
        // With falapotis_ on, the net is left out and the tax stands alone: net 100 000 with tax
        // 27 000 goes in as 0 and 27 000.
        s.netto = falapotis_ ? Decimal(0) : bl.netto;
        s.afa = bl.afa;
        // Has to follow the filling of the line, because the three totals stored below are taken
        // from t.
        t.osszesit();
        table::FieldValues v = masolat;
        // Replaces a copied field whatever the case of its name, and adds it when the copy lacks
        // it, so no field is listed twice.
        auto tegye = [&](const std::string& mezo, Value ertek) {
            for (auto& [n, e] : v)
                if (shell::text::lower_ascii(n) == shell::text::lower_ascii(mezo)) {
                    e = std::move(ertek);
                    return;
                }
            v.emplace_back(mezo, std::move(ertek));
        };
        tegye("datum", Value(bl.datum));
        tegye("telj", Value(bl.afaesed));
        tegye("afaesed", Value(bl.afaesed));
        tegye("bizszam", Value(bl.bizszam));
        tegye("cegkod", Value(Decimal(static_cast<long long>(bl.cegkod))));
        tegye("cegnev", Value(bl.cegnev));
        tegye("szoveg", Value(elso_karakterek(bl.megjegyzes, size_t(szoveg_hossz))));
        tegye("penzkod", Value(bl.penzkod));
        tegye("gyujto", Value(bl.gyujto));
        tegye("bevet", Value(bevet));
        // Writes the entry's whole set of lines, since the copy still holds those of the record it
        // was taken from.
        for (auto& [n, e] : cashbook::sor_mezok(t.sorok)) tegye(n, e);
        tegye("nettossz", Value(t.nettossz));
        tegye("afaossz", Value(t.afaossz));
        tegye("bruttossz", Value(t.bruttossz));
        VEXO_TRY(vexo_->append(v));
        // The continuation gets each entry right after its append, so both follow the same order.
        VEXO_TRY((*f)->hozzaad(t));
        masolat = cashbook::minden_mezo(*vexo_);
        mozgas.emplace_back(bl.penzkod, cashbook::egyenleg_valtozas(t));
    }
    // Both entries go out in this one step. Up to here nothing has touched the desk balances.
    VEXO_TRY((*f)->ir());
    // The entries are stored; the desks follow, each by its own change.
    for (auto& [kod, d] : mozgas) {
        const cashbook::Penztar* desk = penztarak_.keres(kod);
        // A desk that is not in the list is passed over; its entry is already stored.
        if (!desk) continue;
        // A failed balance is not returned as an error, as ment() would then report stored entries
        // as failed. The book is marked for re-sorting and the loop goes on to the next desk.
        if (Status st = cashbook::egyenleg_mozgat(*pb_, desk->recno, d); !st.ok()) {
            // The re-sort recomputes every balance from the entries.
            (void)shell::rendezes_jelol(u_.ktar);
            p_.message(Ikon::Figyelmeztetes, "Adathiba",
                       "A tételek rögzítve, de a pénzforgalmi hely egyenlege nem módosult; a következő rendezés javítja.\n" +
                           st.error().message);
        }
    }
    return {};
}

}  // namespace vexo::vat
