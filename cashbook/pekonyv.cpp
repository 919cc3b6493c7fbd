#include "cashbook/pekonyv.h"

#include "cashbook/mezoindex.h"
#include "cashbook/rendez.h"
#include "cashbook/tetel.h"
#include "platform/core/syserror.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"

namespace vexo::cashbook {

namespace {

using table::FieldDef;

// The amount fields of a print row in the table's order, and where each stands among the
// thirteen column amounts of an entry (kOszlopMezok).
constexpr const char* kOsszegMezok[13] = {"bevetelek",  "e_n_k_bev", "fiz_afa",   "bev_osszes", "anyag_aru",
                                          "munkaber",   "egyeb_raf", "e_n_sz_kia", "levonh_afa", "jov_kivet",
                                          "kia_osszes", "kozvszolg", "beruktg"};
// Positions in kOszlopMezok.
enum O { Bevetelek, Enkbev, AnyagAru, Munkaber, EgyebRaf, Enszkia, JovKivet, Kozvszolg, Beruktg, FizAfa, BevOsszes, LevonhAfa, KiaOsszes };

// What a print row carries besides its text: the thirteen amounts (in kOszlopMezok order) and
// the running totals.
struct Osszegek {
    std::array<Decimal, 13> o{};
    std::array<Decimal, kOszlopok> go{};
    Decimal gafabe, gafavi, penz, bank;
};

// The print-row table's field indices.
struct PekonyvMezok {
    int sorszam, datum, bizszam, szoveg, oldal, status, gafabe, gafavi;
    std::array<int, 13> o;  // in kOszlopMezok order
    std::array<int, kOszlopok> go;
};

Result<PekonyvMezok> pekonyv_indexek(const table::Schema& s) {
    PekonyvMezok m;
    auto egy = [&](std::string_view nev, int& hova) { return mezo_index(s, nev, hova); };
    VEXO_TRY(egy("sorszam", m.sorszam));
    VEXO_TRY(egy("datum", m.datum));
    VEXO_TRY(egy("bizszam", m.bizszam));
    VEXO_TRY(egy("szoveg", m.szoveg));
    VEXO_TRY(egy("oldal", m.oldal));
    VEXO_TRY(egy("status", m.status));
    VEXO_TRY(egy("gafabe", m.gafabe));
    VEXO_TRY(egy("gafavi", m.gafavi));
    for (int i = 0; i < 13; ++i) VEXO_TRY(egy(kOszlopMezok[i], m.o[size_t(i)]));
    for (int i = 0; i < kOszlopok; ++i) VEXO_TRY(egy("go" + std::to_string(i + 1), m.go[size_t(i)]));
    return m;
}

// A failure of the print-row table: the user never saw that work file, so the message says
// what the program was doing and why it failed, without the file's name.
Status munka(Status st) {
    if (st.ok()) return st;
    const Error& e = st.error();
    return Error(e.kind, "A nyomtatandó sorok nem készíthetők el: " + error_phrase(e.kind, e.sys_errno), e.sys_errno);
}

class Iro {
public:
    Iro(table::Cursor& pk, const PekonyvMezok& m, int64_t s) : pk_(pk), m_(m), s_(s) {}
    int64_t sorok() const { return k_; }

    Status sor(Sorfajta fajta, const Osszegek& o, std::string szoveg, int64_t oldal = -1, const Value& sorszam = {},
               const Value& datum = {}, const Value& bizszam = {}) {
        ++k_;
        std::vector<std::pair<int, Value>> v;
        v.reserve(40);
        if (!sorszam.is_null()) v.emplace_back(m_.sorszam, sorszam);
        if (!datum.is_null()) v.emplace_back(m_.datum, datum);
        if (!bizszam.is_null()) v.emplace_back(m_.bizszam, bizszam);
        v.emplace_back(m_.szoveg, Value(std::move(szoveg)));
        for (int i = 0; i < 13; ++i) v.emplace_back(m_.o[size_t(i)], Value(o.o[size_t(i)]));
        for (int i = 0; i < kOszlopok; ++i) v.emplace_back(m_.go[size_t(i)], Value(o.go[size_t(i)]));
        v.emplace_back(m_.gafabe, Value(o.gafabe));
        v.emplace_back(m_.gafavi, Value(o.gafavi));
        v.emplace_back(m_.oldal, Value(Decimal(oldal >= 0 ? oldal : k_ / s_)));
        v.emplace_back(m_.status, Value(Decimal(int(fajta))));
        VEXO_TRY(munka(pk_.append_fields(v)));
        return ++varo_ < kEgyszerre ? Status() : kiir();
    }
    // The rows still in the buffer, into the table.
    Status kiir() {
        varo_ = 0;
        return munka(pk_.write_back());
    }

private:
    // Rows go into the table in blocks, each block in one write.
    static constexpr int kEgyszerre = 4096;
    table::Cursor& pk_;
    const PekonyvMezok& m_;
    int64_t s_;
    int64_t k_ = 0;
    int varo_ = 0;
};

// The row of the totals from the start of the year, from the running totals `f`.
Osszegek ev_elejetol(const Osszegek& f) {
    Osszegek r = f;
    r.o = {};
    r.o[Bevetelek] = f.go[0];
    r.o[Enkbev] = f.go[1];
    r.o[FizAfa] = f.gafabe;
    r.o[BevOsszes] = f.go[0] + f.go[1] + f.gafabe;
    r.o[AnyagAru] = f.go[2];
    r.o[Munkaber] = f.go[3];
    r.o[EgyebRaf] = f.go[4];
    r.o[Enszkia] = f.go[5];
    r.o[LevonhAfa] = f.gafavi;
    r.o[JovKivet] = f.go[6];
    r.o[Kozvszolg] = f.go[7];
    r.o[Beruktg] = f.go[8];
    r.o[KiaOsszes] = f.go[2] + f.go[3] + f.go[4] + f.go[5] + f.go[6] + f.go[7] + f.go[8] + f.gafavi;
    return r;
}

}  // namespace

std::vector<FieldDef> pekonyv_mezok() {
    std::vector<FieldDef> f = {{"sorszam", 'N', kSorszamJegy}, {"datum", 'D'}, {"bizszam", 'C', 15}, {"szoveg", 'C', 25}};
    for (const char* nev : kOsszegMezok) f.push_back({nev, 'N', kOsszegJegy});
    f.push_back({"oldal", 'N', kSorszamJegy});
    f.push_back({"status", 'N', 1});
    for (int i = 1; i <= kOszlopok; ++i) f.push_back({"go" + std::to_string(i), 'N', kOsszegJegy});
    f.push_back({"gafabe", 'N', kOsszegJegy});
    f.push_back({"gafavi", 'N', kOsszegJegy});
    return f;
}

Result<table::Cursor> pekonyv_tabla(const std::string& mappa) { return table::create_temp(mappa, pekonyv_mezok()); }

int sorok_oldalankent(int sorpero1) { return sorpero1 >= 1 ? sorpero1 : kAlapSorok; }

int64_t zaro_oldal(int64_t k, int64_t s) {
    if (s < 1) s = kAlapSorok;
    return k / s + (k % s > 28 ? 1 : 0);
}

Status nyomtelok(shell::Kodlista& nezet, table::Cursor& pekonyv, const Penztarak& pb, const NyomtatasiAdatok& a,
                 const NyomtatasHalad& halad) {
    table::Cursor& vexo = nezet.cursor();
    auto vm = VexoMezok::of(vexo.schema());
    if (!vm) return vm.error();
    auto pm = pekonyv_indexek(pekonyv.schema());
    if (!pm) return pm.error();
    auto bizszam = mezo_index(vexo.schema(), "bizszam"), szoveg = mezo_index(vexo.schema(), "szoveg");
    if (!bizszam) return bizszam.error();
    if (!szoveg) return szoveg.error();
    VEXO_TRY(munka(table::zap(pekonyv)));
    // The rows are buffered and written a block at a time; whatever stops the building drops
    // those not written, and the table is left unbuffered as it was given.
    VEXO_TRY(munka(pekonyv.set_buffering(table::Buffering::TableOptimistic)));
    struct Visszaallit {
        table::Cursor& c;
        ~Visszaallit() {
            c.revert();
            (void)c.set_buffering(table::Buffering::None);
        }
    } visszaallit{pekonyv};

    const int64_t s = sorok_oldalankent(a.sorok);
    const bool havi = a.ny[0], ev = a.ny[1], zaras = a.ny[2], tetelek = a.ny[3];
    const int64_t osszes = vexo.record_count();
    table::Table& t = vexo.table();

    // The book in the order the re-sort gives it, and which of its entries the view holds.
    auto sorrend = datum_sorrend(t, vm->datum);
    if (!sorrend) return sorrend.error();
    std::vector<bool> latszik(size_t(t.count()) + 1);
    for (int sor = 0; sor < nezet.sorok(); ++sor)
        if (nezet.recno(sor) <= t.count()) latszik[nezet.recno(sor)] = true;
    std::vector<size_t> nezetben;  // positions in `sorrend` of the view's entries
    for (size_t i = 0; i < sorrend->size(); ++i)
        if (latszik[(*sorrend)[i].recno]) nezetben.push_back(i);
    auto honap_of = [&](size_t i) { return int((*sorrend)[i].nap / 100 % 100); };

    Iro iro(pekonyv, *pm, s);
    Osszegek honap_osszeg, utolso;
    Futo futo;
    Tetel e;
    std::string kep;
    size_t kesz = 0;  // entries of `sorrend` folded into `futo`
    for (size_t j = 0; j < nezetben.size(); ++j) {
        const size_t hely = nezetben[j];
        // The running totals up to and including this entry, the entries outside the view too;
        // `kep` keeps the image of the entry itself, the last one read.
        std::optional<table::Record> r;
        for (; kesz <= hely; ++kesz) {
            auto rr = t.read((*sorrend)[kesz].recno, kep);
            if (!rr) return rr.error();
            if (Status st = tetel_be(*rr, *vm, e, true); !st.ok()) return tetel_hiba(*rr, st.error());
            futo.hozzaad(e, pb.penztar(e.penzkod));
            if (kesz == hely) r.emplace(*rr);
        }
        if (halad && !halad(int64_t(kesz), osszes)) return Error(ErrorKind::Cancelled, "A nyomtatás elmaradt.");
        Osszegek o;
        o.o = oszlop_osszegek(e).ertek;
        o.go = futo.go;
        o.gafabe = futo.gafabe;
        o.gafavi = futo.gafavi;
        o.penz = futo.penzegyenl;
        o.bank = futo.bankegyenl;
        for (int i = 0; i < 13; ++i)
            if (i != BevOsszes && i != KiaOsszes) honap_osszeg.o[size_t(i)] += o.o[size_t(i)];
        const int honap = honap_of(hely);
        if (tetelek) {
            auto d = r->get(vm->datum), b = r->get(*bizszam), sz = r->get(*szoveg);
            VEXO_TRY(iro.sor(Sorfajta::Tetel, o, sz && sz->is_text() ? sz->text() : std::string(), -1,
                             Value(Decimal(int64_t(hely) + 1)), d ? *d : Value(), b ? *b : Value()));
        }
        if (j + 1 == nezetben.size() || honap_of(nezetben[j + 1]) != honap) {
            if (havi) {
                Osszegek h = o;
                h.o = honap_osszeg.o;
                h.o[BevOsszes] = h.o[Bevetelek] + h.o[Enkbev] + h.o[FizAfa];
                h.o[KiaOsszes] = h.o[AnyagAru] + h.o[Munkaber] + h.o[EgyebRaf] + h.o[Enszkia] + h.o[JovKivet] +
                                 h.o[LevonhAfa] + h.o[Kozvszolg] + h.o[Beruktg];
                VEXO_TRY(iro.sor(Sorfajta::Havi, h, shell::honap(honap) + " hó összesen"));
            }
            honap_osszeg = Osszegek{};
            if (ev) VEXO_TRY(iro.sor(Sorfajta::EvElejetol, ev_elejetol(o), shell::honap(honap) + "-ig összesen"));
        }
        utolso = o;
    }
    if (halad && !halad(osszes, osszes)) return Error(ErrorKind::Cancelled, "A nyomtatás elmaradt.");

    if (zaras) {
        const int64_t oldal = zaro_oldal(iro.sorok(), s);
        const Decimal p = utolso.penz, b = utolso.bank;
        Osszegek z = utolso;
        z.o = {};
        z.o[Enszkia] = z.o[KiaOsszes] = p;
        z.go[5] = utolso.go[5] + p;
        VEXO_TRY(iro.sor(Sorfajta::Zaras, z, "ZÁRÓ KÉSZLET (Pénztár)", oldal));
        z.o = {};
        z.o[Enszkia] = z.o[KiaOsszes] = b;
        z.go[5] = utolso.go[5] + p + b;
        VEXO_TRY(iro.sor(Sorfajta::Zaras, z, "ZÁRÓ KÉSZLET (Bank)", oldal));
        Osszegek ev_osszes = ev_elejetol(utolso);
        ev_osszes.o[Enszkia] = utolso.go[5] + p + b;
        ev_osszes.o[KiaOsszes] += p + b;
        ev_osszes.go[5] = utolso.go[5] + p + b;
        VEXO_TRY(iro.sor(Sorfajta::Zaras, ev_osszes, a.kev + ". ÉV ÖSSZESEN", oldal));
    }
    VEXO_TRY(iro.kiir());
    const int n = nezet.sorok();
    if (n > 0) VEXO_TRY(vexo.go_to(nezet.recno(n - 1)));
    return munka(pekonyv.go_top());
}

std::string nyomtatasi_minta(int ev, bool b8x, shell::Prompter& p) {
    bool uj = uj_penztarkonyv(ev) ||
              p.question(shell::Ikon::Kerdes, "Pénztárkönyv nyomtatás",
                         "Szeretné az adatokat az új típusú pénztárkönyvbe nyomtatni?", true);
    if (uj) return b8x ? "vexonyo04" : "vexonyo04m";
    return b8x ? "vexonyomt" : "vexonyommn";
}

}  // namespace vexo::cashbook
