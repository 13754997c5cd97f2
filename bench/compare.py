"""Times the solver, checker included, beside Cbc on the model with one row per edge.

Fails if the solver breaks down, if its log is rejected, or if two proved optima differ. A file
optima.tsv in the folder, with the columns `name` and `optimum`, counts as proved.
"""

import csv
import itertools
import math
import os
import random
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOLVER = ROOT / "build/release/solver"
CHECKER = ROOT / "build/release/Brastow.exe"

TIME_LIMIT = 30  # CPU seconds
KILL_AFTER = 4 * TIME_LIMIT  # wall seconds, for a program that overruns its own limit
TIMED_OUT = 124  # the exit code of `timeout`
SHIFT = 1
RELATIVE_PRECISION = 1e-9
CBC_PRECISION = 1e-5  # Cbc does not look for smaller improvements


@dataclass
class Run:
    exit_code: int
    output: str
    seconds: float

    def find(self, pattern):
        match = re.search(pattern, self.output, re.MULTILINE)
        return match and match[1]


def measure(command, directory, **environment):
    """The CPU time covers the command's children too."""
    process = subprocess.Popen(
        command,
        cwd=directory,
        env={**os.environ, **environment},
        stdin=subprocess.DEVNULL,
        stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT,
        text=True,
    )
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    return Run(process.returncode, output, usage.ru_utime + usage.ru_stime)


def guarded(*command):
    return ["timeout", "--foreground", str(KILL_AFTER), *command]


def run_solver(graph, directory):
    shipped = (ROOT / "config/.myparameters").read_text()
    (directory / ".myparameters").write_text(f"{shipped}\nMaxCpuTime {TIME_LIMIT}\n")
    return measure(
        # Seen from here, the peak memory of a child would be at least Python's own.
        ["time", "-f", "Peak kilobytes: %M", *guarded(SOLVER, graph, "log", "small")],
        directory,
        ABACUS_DIR=str(ROOT / "config"),
        Tarvik_DIR=str(graph.parent),
        BRASTOW_PROGRAM=str(CHECKER),
        BRASTOW_INSTANCE_DIR="",
    )


def read_instance(graph):
    header, body = re.split(r"^EDGE_SECTION.*$", graph.read_text(), maxsplit=1, flags=re.MULTILINE)
    fields = dict(re.findall(r"^(\w+)\s*:\s*(\S+)", header, re.MULTILINE))
    n, m = int(fields["NNODES"]), int(fields["NEDGES"])
    ends = [int(word) for word in body.split()[: 2 * m]]
    weights = [1.0] * n
    if not re.search(r"^WEIGHTS : NO", header, re.MULTILINE):
        text = (graph.parent / fields["WEIGHTS"]).read_text()
        weights = [float(word) for word in re.split(r"WEIGHTS_SECTION.*", text)[1].split()[:n]]
    return weights, list(zip(ends[::2], ends[1::2]))


def run_cbc(graph, directory):
    weights, edges = read_instance(graph)
    lines = ["Maximize", " value:"]
    lines += [f" {'-' if w < 0 else '+'} {abs(w)!r} x{v}" for v, w in enumerate(weights)]
    lines += ["Subject To"] + [f" e{i}: x{u} + x{v} <= 1" for i, (u, v) in enumerate(edges)]
    lines += ["Binaries"] + [f" x{v}" for v in range(len(weights))] + ["End"]
    (directory / "model.lp").write_text("\n".join(lines) + "\n")
    return measure(guarded("cbc", "model.lp", "seconds", str(TIME_LIMIT), "solve"), directory)


def generate(folder):
    """Random graphs: vertices, density, and whether they have weights."""
    draw = random.Random(1)
    for n, density, weighted in [(60, 0.3, False), (80, 0.1, False), (100, 0.7, False),
                                 (70, 0.5, True), (120, 0.05, True), (200, 0.02, True)]:
        name = f"random{n}{'w' if weighted else ''}"
        edges = [pair for pair in itertools.combinations(range(n), 2) if draw.random() < density]
        (folder / f"{name}.graph").write_text(
            f"NNODES : {n}\nNEDGES : {len(edges)}\n"
            f"WEIGHTS : {name + '.weights' if weighted else 'NO'}\nEDGE_SECTION\n"
            + "".join(f"{u} {v}\n" for u, v in edges))
        if weighted:
            (folder / f"{name}.weights").write_text(
                "WEIGHTS_SECTION\n" + "".join(f"{draw.randint(1, 100)}\n" for _ in range(n)))


def known_optima(folder):
    table = folder / "optima.tsv"
    if not table.exists():
        return {}
    rows = csv.DictReader(table.read_text().splitlines(), delimiter="\t")
    return {row["name"]: float(row["optimum"]) for row in rows}


@dataclass
class Comparison:
    """One graph. An optimum is None unless it was proved within the time limit."""

    solver: Run
    checker: Run
    cbc: Run

    @property
    def optimum(self):
        proved = self.solver.exit_code == 0 and self.solver.seconds <= TIME_LIMIT
        return float(self.solver.find(r"^Best value : (\S+)")) if proved else None

    @property
    def cbc_optimum(self):
        proved = "Optimal solution found" in self.cbc.output and self.cbc.seconds <= TIME_LIMIT
        return float(self.cbc.find(r"^Objective value:\s*(\S+)")) if proved else None

    @property
    def megabytes(self):
        return int(self.solver.find(r"Peak kilobytes: (\d+)")) / 1024

    def faults(self, known):
        status = self.solver.find(r"^Status\s*: (\w+)")
        if self.solver.exit_code not in (0, TIMED_OUT) and status != "MaxCpuTime":
            yield f"the solver failed:\n{self.solver.output[-500:]}"
        if self.checker.exit_code != 0:
            yield f"the log was rejected: {self.checker.output}"
        for first, second, sources, slack in [
            (self.optimum, known, "the solver and optima.tsv", 0),
            (self.optimum, self.cbc_optimum, "the solver and Cbc", CBC_PRECISION),
            (self.cbc_optimum, known, "Cbc and optima.tsv", CBC_PRECISION),
        ]:
            if None not in (first, second) and not math.isclose(
                    first, second, rel_tol=RELATIVE_PRECISION, abs_tol=slack):
                yield f"{sources} differ: {first!r} and {second!r}"


def print_row(*cells):
    print("{:<18}{:>15}{:>13}{:>10}{:>11}{:>10}{:>8}".format(*cells), flush=True)


def print_comparison(name, result):
    solved = result.optimum is not None
    print_row(
        name,
        f"{result.optimum:.15g}" if solved else "-",
        result.solver.find(r"generated subproblems\s*:\s*(\d+)") or "-",
        f"{max(result.solver.seconds - result.checker.seconds, 0):.2f}" if solved else "unsolved",
        f"{result.checker.seconds:.3f}",
        f"{result.cbc.seconds:.2f}" if result.cbc_optimum is not None else "unsolved",
        f"{result.megabytes:.0f}",
    )


def summarise(name, runs):
    """Prints and returns the shifted geometric mean over pairs of a run and its optimum."""
    seconds = [TIME_LIMIT if optimum is None else run.seconds for run, optimum in runs]
    mean = math.exp(sum(math.log(s + SHIFT) for s in seconds) / len(seconds)) - SHIFT
    solved = sum(optimum is not None for _, optimum in runs)
    print(f"{name}: solved {solved} of {len(runs)}, shifted geometric mean {mean:.2f} s")
    return mean


def print_summary(results):
    print()
    ours = summarise("Solver and checker", [(r.solver, r.optimum) for r in results])
    cbc = summarise("Cbc", [(r.cbc, r.cbc_optimum) for r in results])
    share = sum(r.checker.seconds for r in results) / sum(r.solver.seconds for r in results)
    print(f"Cbc's mean over ours: {cbc / ours:.1f}")
    print(f"Checker's share of our time: {share:.1%}")
    print(f"Peak memory: {max(r.megabytes for r in results):.0f} MB")


def compare_all(folder, directory):
    """Returns the faults."""
    graphs = sorted(folder.glob("*.graph"))
    if not graphs:
        return [f"There is no *.graph in {folder}."]
    known, results, faults = known_optima(folder), [], []
    print_row("graph", "optimum", "subproblems", "solver s", "checker s", "Cbc s", "MB")
    for graph in graphs:
        solver = run_solver(graph, directory)
        # The solver's time includes the checker's, which a second run tells apart.
        checker = measure([CHECKER, graph, "log"], directory)
        results.append(Comparison(solver, checker, run_cbc(graph, directory)))
        print_comparison(graph.stem, results[-1])
        faults += [f"{graph.stem}: {fault}" for fault in results[-1].faults(known.get(graph.stem))]
    print_summary(results)
    return faults


def main():
    if len(sys.argv) > 2:
        sys.exit("usage: bench/run [folder]")
    with tempfile.TemporaryDirectory() as scratch:
        directory = Path(scratch).resolve()
        folder = Path(sys.argv[1]).resolve() if len(sys.argv) == 2 else directory
        if folder == directory:
            generate(folder)
        faults = compare_all(folder, directory)
    if faults:
        sys.exit("\n".join(faults))


if __name__ == "__main__":
    main()
