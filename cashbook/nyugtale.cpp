#include "cashbook/nyugtale.h"

#include <cstdio>

#include "cashbook/konyv.h"
#include "cashbook/rovatadat.h"
#include "cashbook/tetel.h"
#include "platform/core/letters.h"
#include "platform/core/whole.h"
#include "platform/table/fields.h"
#include "shell/bovito.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/rendezjel.h"

namespace vexo::cashbook {

namespace {

using table::Cursor;

constexpr const char* kKitolt = "Ezt a mezőt ki kell töltenie!";


std::string jobbra(const std::string& s, size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; }

}  // namespace

Result<std::unique_ptr<Nyugtale>> Nyugtale::open(shell::Globals& g, shell::Prompter& p) {
    std::unique_ptr<Nyugtale> n(new Nyugtale(g, p));
    auto vexo = Cursor::open(g.hova);
    if (!vexo) return vexo.error();
    n->vexo_ = std::make_unique<Cursor>(std::move(*vexo));
    auto rov = rovatok_nyit();
    if (!rov) return rov.error();
    n->rovatok_ = std::make_unique<Cursor>(std::move(*rov));
    auto gy = Cursor::open("gyujtok.dbf");
    if (!gy) return gy.error();
    VEXO_TRY(gy->set_order("gyujtosz"));
    n->gyujtok_ = std::make_unique<Cursor>(std::move(*gy));
    auto pb = Cursor::open(g.hovape);
    if (!pb) return pb.error();
    n->pb_ = std::make_unique<Cursor>(std::move(*pb));
    auto afak = Cursor::open(shell::afak_tabla(g.ev), table::OpenMode::ReadOnly);
    if (!afak) return afak.error();
    VEXO_TRY(afak->go_top());
    while (!afak->eof()) {
        n->kulcsok_.push_back({shell::field_int(*afak, "afakod"), shell::field_text(*afak, "afanev"),
                               table::decimal_of(*afak, "afaszaz"), table::decimal_of(*afak, "afatart")});
        VEXO_TRY(afak->skip());
    }
    n->fej_.afakod = !g.afasvall ? kNincsAfa : nyugta_afakod(g.ev);
    // The date of the book's last record (the last entry booked, when it is in order).
    VEXO_TRY(n->vexo_->go_bottom());
    if (!n->vexo_->eof())
        if (auto d = n->vexo_->get("datum"); d && d->type() == ValueType::Date) n->nap_.datum = d->date();
    VEXO_TRY(n->vexo_->set_buffering(table::Buffering::RowPessimistic));
    g.hazon = 28;
    return n;
}

Nyugtale::~Nyugtale() {
    if (vexo_) vexo_->revert();
    g_.hazon = 1;
}

const NyugtaKulcs* Nyugtale::kulcs() const {
    for (auto& k : kulcsok_)
        if (k.afakod == fej_.afakod) return &k;
    return nullptr;
}

bool Nyugtale::rovat_elhagy() {
    fej_.rovat = shell::text::trim(fej_.rovat);
    if (fej_.rovat.empty()) {
        p_.message(shell::Ikon::Figyelmeztetes, "Hiba!", kKitolt);
        return false;
    }
    auto r = rovat_keres(*rovatok_, fej_.rovat);
    if (!r) {
        p_.message(shell::Ikon::Hiba, "Hiba!", r.error().message);
        return false;
    }
    if (!*r) {
        p_.message(shell::Ikon::Figyelmeztetes, "Hiba!", "Nem létező rovatszám!");
        return false;
    }
    // Takings are income: an expense column would count them as an expense.
    if ((*r)->oszlop != 1 && (*r)->oszlop != 2) {
        p_.message(shell::Ikon::Figyelmeztetes, "Hiba!",
                   "Nyugtatömb bevételét csak bevételi (1. vagy 2. oszlopba tartozó) rovatszámra lehet könyvelni!");
        return false;
    }
    fej_.oszlop = (*r)->oszlop;
    return true;
}

bool Nyugtale::penzkod_elhagy() {
    fej_.penzkod = upper_case(shell::text::trim(fej_.penzkod));
    if (fej_.penzkod.empty()) {
        p_.message(shell::Ikon::Figyelmeztetes, "Hiba!", kKitolt);
        return false;
    }
    auto desks = Penztarak::of(*pb_);
    if (!desks || !desks->keres(fej_.penzkod)) {
        p_.message(shell::Ikon::Figyelmeztetes, "Hiba!", "Nem létező pénzforgalmi hely!");
        return false;
    }
    fej_.penzkod = std::string(elso_betu(fej_.penzkod));
    return true;
}

bool Nyugtale::gyujto_elhagy() {
    fej_.gyujto = upper_case(shell::text::trim(fej_.gyujto));
    if (fej_.gyujto.empty()) return true;
    std::string kulcs = fej_.gyujto.size() < 2 ? fej_.gyujto + " " : fej_.gyujto;
    auto found = gyujtok_->seek(Value(kulcs), table::Match::Exact);
    if (!found || !*found || shell::field_text(*gyujtok_, "gyujtosz") != fej_.gyujto) {
        p_.message(shell::Ikon::Figyelmeztetes, "Hiba!", "Nem létező gyűjtő!");
        return false;
    }
    return true;
}

NyugtaMezo Nyugtale::konyveles() {
    if (indult_) return NyugtaMezo::Nincs;
    if (!rovat_elhagy()) return NyugtaMezo::Rovat;
    if (!penzkod_elhagy()) return NyugtaMezo::Penzkod;
    if (!gyujto_elhagy()) return NyugtaMezo::Gyujto;
    if (auto st = elokeszit(); !st.ok()) {
        p_.message(shell::Ikon::Hiba, "Hiba!", st.error().message);
        return NyugtaMezo::Rovat;
    }
    indult_ = true;
    return NyugtaMezo::Nincs;
}

Status Nyugtale::elokeszit() { return vexo_->append_blank(); }

void Nyugtale::elso_beir(const Decimal& v) {
    nap_.elso = v;
    nap_.utolso = v;
}

void Nyugtale::darab_beir(const Decimal& v) {
    nap_.darab = v;
    Decimal tobb = v - Decimal(1);
    nap_.utolso = nap_.elso + (tobb.is_negative() ? Decimal(0) : tobb);
}

void Nyugtale::datum_lep(int n) { nap_.datum = nap_.datum.add_days(n); }

std::string Nyugtale::bizszam() const {
    if (nap_.elso == nap_.utolso) return int_text(nap_.elso);
    return int_text(nap_.elso) + "-" + int_text(nap_.utolso);
}

bool Nyugtale::mentes() {
    if (!indult_) return false;
    if (nap_.datum.is_empty() || nap_.datum.year() != g_.ev) {
        p_.message(shell::Ikon::Hiba, "HIBA!", shell::hibas_datum(g_.ev));
        return false;
    }
    const NyugtaKulcs* k = kulcs();
    Decimal szazalek = k ? k->afaszaz : Decimal(0);
    Decimal brutto = forint(nap_.brutto);
    Decimal afa = afa_bruttobol(brutto, szazalek);
    Decimal netto = brutto - afa;
    // The entry's totals are left to the re-sort: the mark before the write.
    if (auto st = shell::rendezes_jelol(g_.ktar); !st.ok()) {
        p_.message(shell::Ikon::Hiba, "Hiba!", st.error().message);
        return false;
    }
    if (auto st = vexo_->lock_append(); !st.ok()) {
        p_.message(shell::Ikon::Hiba, "Hiba!", st.error().message);
        return false;
    }
    int64_t sorszam = int64_t(vexo_->record_count()) + 1;
    Status st = vexo_->replace({{"bizszam", Value(bizszam())},
                                {"penzkod", Value(fej_.penzkod)},
                                {"gyujto", Value(fej_.gyujto)},
                                {"sorszam", Value(Decimal(sorszam))},
                                {"szoveg", Value(fej_.szoveg)},
                                {"rovat1", Value(fej_.rovat)},
                                {"oszlop1", Value(Decimal(fej_.oszlop))},
                                {"afakod1", Value(Decimal(fej_.afakod))},
                                {"netto1", Value(netto)},
                                {"afa1", Value(afa)},
                                {"nettossz", Value(netto)},
                                {"afaossz", Value(afa)},
                                {"bruttossz", Value(brutto)},
                                {"datum", Value(nap_.datum)},
                                {"afaesed", Value(nap_.datum)},
                                {"bevet", Value(true)}});
    if (st.ok()) st = vexo_->write_back();
    vexo_->unlock_append();
    if (!st.ok()) {
        p_.message(shell::Ikon::Hiba, "Hiba!", st.error().message);
        return false;
    }
    // The line of the list: what was booked, the VAT as the rate's content of the gross.
    Decimal tart = k ? k->afatart : Decimal(0);
    lista_.push_back(jobbra(std::to_string(sorszam), 5) + " - " + nap_.datum.to_string() + "      " +
                     int_text(nap_.elso) + "-" + int_text(nap_.utolso) + "      " +
                     jobbra(int_text(brutto - afa_bruttobol(brutto, szazalek)), 7) + "      " +
                     jobbra(int_text(forint(brutto * tart / Decimal(100))), 7) + "      " + jobbra(int_text(brutto), 7));
    if (auto e = elokeszit(); !e.ok()) p_.message(shell::Ikon::Hiba, "Hiba!", e.error().message);
    if (!nap_.elso.is_zero() && !nap_.utolso.is_zero()) {
        nap_.elso = nap_.utolso + Decimal(1);
        nap_.utolso = nap_.elso;
    }
    nap_.datum = nap_.datum.add_days(1);
    darab_beir(Decimal(1));
    if (!g_.bx[5]) nap_.brutto = Decimal(0);
    return true;
}

void Nyugtale::kilepes() { vexo_->revert(); }

}  // namespace vexo::cashbook
