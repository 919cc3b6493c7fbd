#include "cashbook/pekonyv.h"

#include <algorithm>
#include <optional>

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

struct Nyomtatosorok::Impl {
    Impl(shell::Kodlista& n, table::Cursor c, const Penztarak& p, const NyomtatasiAdatok& ad, NyomtatasHalad h,
         VexoMezok v, PekonyvMezok m, int b, int sz)
        : nezet(n), ir(std::move(c)), pb(p), a(ad), halad(std::move(h)), vm(std::move(v)), pm(m), bizszam(b), szoveg(sz),
          s(sorok_oldalankent(ad.sorok)), iro(ir, pm, s) {}

    shell::Kodlista& nezet;
    table::Cursor ir;  // the print-row table, written through this cursor
    Penztarak pb;
    NyomtatasiAdatok a;
    NyomtatasHalad halad;
    VexoMezok vm;
    PekonyvMezok pm;
    int bizszam, szoveg;
    int64_t s;
    Iro iro;
    int64_t osszes = 0;
    std::vector<DatumSor> sorrend;  // the book in the order the re-sort gives it
    size_t kesz = 0;                // entries of `sorrend` read and folded into `futo`
    Futo futo;
    Tetel e;
    std::string kep;
    Osszegek honap_osszeg, utolso;  // the month run's sums; the view's last entry so far
    bool volt = false;              // an entry of the view came
    int honap = 0;                  // the month of the view's last entry so far
    // An entry outside the view that cannot be read: an error once an entry of the view comes
    // after it (its running totals would count it), none when the view ends before.
    std::optional<Error> fuggo;
    bool vege = false;

    int honap_of(size_t i) const { return int(sorrend[i].nap / 100 % 100); }

    // The rows that close the month run of the view's last entry so far.
    Status honap_zar() {
        if (a.ny[0]) {
            Osszegek h = utolso;
            h.o = honap_osszeg.o;
            h.o[BevOsszes] = h.o[Bevetelek] + h.o[Enkbev] + h.o[FizAfa];
            h.o[KiaOsszes] = h.o[AnyagAru] + h.o[Munkaber] + h.o[EgyebRaf] + h.o[Enszkia] + h.o[JovKivet] + h.o[LevonhAfa] +
                             h.o[Kozvszolg] + h.o[Beruktg];
            VEXO_TRY(iro.sor(Sorfajta::Havi, h, shell::honap(honap) + " hó összesen"));
        }
        honap_osszeg = Osszegek{};
        if (a.ny[1]) VEXO_TRY(iro.sor(Sorfajta::EvElejetol, ev_elejetol(utolso), shell::honap(honap) + "-ig összesen"));
        return {};
    }

    // The rows after the view's last entry: its month's, then the year-end closing.
    Status befejez() {
        if (volt) VEXO_TRY(honap_zar());
        if (halad && !halad(osszes, osszes)) return Error(ErrorKind::Cancelled, "A nyomtatás elmaradt.");
        if (a.ny[2]) {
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
        vege = true;
        return {};
    }

    // Rows until the table holds `cel` of them, or to the end.
    Status epit(int64_t cel) {
        const table::Table& t = nezet.cursor().table();
        const bool tetelek = a.ny[3];
        while (kesz < sorrend.size()) {
            if (iro.sorok() >= cel) return {};
            const size_t hely = kesz++;
            auto r = t.read(sorrend[hely].recno, kep);
            if (!r) return r.error();
            const bool nezetben = nezet.listazza(*r);
            if (Status st = tetel_be(*r, vm, e, true); !st.ok() && !fuggo) fuggo = tetel_hiba(*r, st.error());
            if (fuggo) {
                if (nezetben) return *fuggo;
                continue;
            }
            // The running totals up to and including this entry, the entries outside the view too.
            futo.hozzaad(e, pb.penztar(e.penzkod));
            if (!nezetben) continue;
            if (halad && !halad(int64_t(kesz), osszes)) return Error(ErrorKind::Cancelled, "A nyomtatás elmaradt.");
            Osszegek o;
            o.o = oszlop_osszegek(e).ertek;
            o.go = futo.go;
            o.gafabe = futo.gafabe;
            o.gafavi = futo.gafavi;
            o.penz = futo.penzegyenl;
            o.bank = futo.bankegyenl;
            // The entry before it in the view closed a month run when this one is of another month.
            const int ho = honap_of(hely);
            if (volt && ho != honap) VEXO_TRY(honap_zar());
            for (int i = 0; i < 13; ++i)
                if (i != BevOsszes && i != KiaOsszes) honap_osszeg.o[size_t(i)] += o.o[size_t(i)];
            if (tetelek) {
                auto d = r->get(vm.datum), b = r->get(bizszam), sz = r->get(szoveg);
                VEXO_TRY(iro.sor(Sorfajta::Tetel, o, sz && sz->is_text() ? sz->text() : std::string(), -1,
                                 Value(Decimal(int64_t(hely) + 1)), d ? *d : Value(), b ? *b : Value()));
            }
            volt = true;
            honap = ho;
            utolso = o;
        }
        return befejez();
    }
};

Nyomtatosorok::Nyomtatosorok(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Nyomtatosorok::~Nyomtatosorok() = default;

Result<std::unique_ptr<Nyomtatosorok>> Nyomtatosorok::kezd(shell::Kodlista& nezet, table::Cursor& pekonyv,
                                                           const Penztarak& pb, const NyomtatasiAdatok& a,
                                                           NyomtatasHalad halad) {
    table::Cursor& vexo = nezet.cursor();
    auto vm = VexoMezok::of(vexo.schema());
    if (!vm) return vm.error();
    auto pm = pekonyv_indexek(pekonyv.schema());
    if (!pm) return pm.error();
    auto bizszam = mezo_index(vexo.schema(), "bizszam"), szoveg = mezo_index(vexo.schema(), "szoveg");
    if (!bizszam) return bizszam.error();
    if (!szoveg) return szoveg.error();
    VEXO_TRY(munka(table::zap(pekonyv)));
    auto ir = pekonyv.again();
    if (!ir) return munka(ir.error()).error();
    // The rows are buffered and written a block at a time; whatever stops the building drops
    // those not written.
    VEXO_TRY(munka(ir->set_buffering(table::Buffering::TableOptimistic)));
    auto impl = std::make_unique<Impl>(nezet, std::move(*ir), pb, a, std::move(halad), std::move(*vm), *pm, *bizszam, *szoveg);
    impl->osszes = vexo.record_count();
    auto sorrend = datum_sorrend(vexo.table(), impl->vm.datum);
    if (!sorrend) return sorrend.error();
    impl->sorrend = std::move(*sorrend);
    return std::unique_ptr<Nyomtatosorok>(new Nyomtatosorok(std::move(impl)));
}

Result<bool> Nyomtatosorok::tovabb(int64_t sorok) {
    Impl& m = *impl_;
    if (m.vege) return false;
    const int64_t elotte = m.iro.sorok();
    Status st = m.epit(elotte + std::max<int64_t>(sorok, 1));
    if (st.ok()) st = m.iro.kiir();
    if (!st.ok()) {
        m.ir.revert();
        m.vege = true;  // no print's rows: the next print starts afresh
        return st.error();
    }
    return m.iro.sorok() > elotte;
}

Status Nyomtatosorok::mind() {
    while (!impl_->vege) VEXO_TRY(tovabb(INT64_MAX / 2));
    return {};
}

bool Nyomtatosorok::kesz() const { return impl_->vege; }
int64_t Nyomtatosorok::sorok() const { return impl_->iro.sorok(); }

Status nyomtelok(shell::Kodlista& nezet, table::Cursor& pekonyv, const Penztarak& pb, const NyomtatasiAdatok& a,
                 const NyomtatasHalad& halad) {
    auto sorok = Nyomtatosorok::kezd(nezet, pekonyv, pb, a, halad);
    if (!sorok) return sorok.error();
    VEXO_TRY((*sorok)->mind());
    sorok->reset();
    // Building the rows leaves the list at the view's end.
    VEXO_TRY(nezet.mind());
    const int n = nezet.sorok();
    if (n > 0) VEXO_TRY(nezet.cursor().go_to(nezet.recno(n - 1)));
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
