#pragma once
// The employee register benchmarks' books and their first measure, whatever year: a payroll
// benchmark's books (bench/berkonyvek.h) with the environment the register opens with, the
// register of a year opened to its first employee, and that opening once per iteration.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "bench/berkonyvek.h"
#include "payroll/registers/alkalmbe.h"
#include "payrollcore/employees/alkszabaly.h"
#include "shell/torzs.h"

namespace vexo::bench {

struct AlkMappa : BerMappa {
    using BerMappa::BerMappa;
    shell::TorzsKornyezet env() { return shell::TorzsKornyezet{g, prompter, dir, nullptr, {}, {}, nullptr}; }
};

// The register of `ev` on `f`, standing on its first employee; aborts when it cannot open.
inline std::unique_ptr<payroll::Alkalmbe> alkalmbe_nyit(const payroll::alk::Evmodul& ev, AlkMappa& f) {
    auto a = payroll::Alkalmbe::open(ev, f.env());
    if (!a) must(a.error(), "open");
    must((*a)->indul(""), "first employee");
    return std::move(*a);
}

// Opening the register to its first employee (the model only), once per iteration.
inline void alkalmbe_nyitasok(benchmark::State& state, const payroll::alk::Evmodul& ev, AlkMappa& f) {
    for (auto _ : state) {
        auto a = alkalmbe_nyit(ev, f);
        benchmark::DoNotOptimize(a->szoveg("nev"));
    }
}

}  // namespace vexo::bench
