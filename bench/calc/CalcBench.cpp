// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Rows per second of qorvane-calc on one core against its floor (the same file read and written
// unchanged), and the resident memory of both, on a generated French spreadsheet export.
//   bench_calc [ROWS (10000000)] [RUNS (5)] [CPU (last)]
// Each run is a real process pinned to one core, reading the file and writing to /dev/null; the
// table gives the medians.
//   bench_calc --jobs 1,2,4,8,all [--output FILE] [ROWS (10000000)] [RUNS (5)]
// qorvane-calc with -j 1, 2, ... and with no -j (one thread for each core it may use), not pinned,
// beside cat copying the same file, each writing to /dev/null or to FILE (replaced at each run):
// rows per second of wall time, CPU time, and the largest resident set.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
    double wallSeconds;
    double cpuSeconds;
    long maxResidentKb;
    int status;
};

// Lab-like values in g/l with the window's texts, a file number and a date around them.
void generate(const std::string& path, long rows)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(2);
    }
    std::fputs("N\xB0 dossier;Date;Cholest\xE9rol total;HDL;Triglyc\xE9rides;Apo A1;Apo B\r\n", f);
    std::mt19937 random(42);
    const auto text = [&](int lo, int hi) {
        const int h = std::uniform_int_distribution<int>(lo, hi)(random);
        std::string t = std::to_string(h / 100);
        if (h % 100) {
            t += ',';
            t += char('0' + h % 100 / 10);
            if (h % 10) t += char('0' + h % 10);
        }
        return t;
    };
    for (long i = 0; i < rows; ++i) {
        const std::string line = std::to_string(1000000 + i) + ";12/03/2025;" + text(120, 320) + ";" + text(30, 90) +
                                 ";" + text(40, 450) + ";" + text(100, 200) + ";" + text(50, 150) + "\r\n";
        std::fwrite(line.data(), 1, line.size(), f);
    }
    std::fclose(f);
}

// cpu < 0: not pinned.
Sample runOnce(const char* program, const std::string& input, int cpu, const std::vector<std::string>& arguments = {},
               const std::string& output = "/dev/null")
{
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (cpu >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(cpu, &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return {wall, cpuSeconds, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A program's runs: the medians of its times, its largest resident set, and whether a run failed.
struct Summary {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double maxResidentMb = 0;
    bool failed = false;
};

Summary summarise(const std::vector<Sample>& samples)
{
    std::vector<double> wall, cpuTimes;
    Summary summary;
    for (const Sample& s : samples) {
        wall.push_back(s.wallSeconds);
        cpuTimes.push_back(s.cpuSeconds);
        summary.maxResidentMb = std::max(summary.maxResidentMb, double(s.maxResidentKb) / 1024.0);
        summary.failed = summary.failed || s.status != 0;
    }
    summary.wallSeconds = median(wall);
    summary.cpuSeconds = median(cpuTimes);
    return summary;
}

std::string inputFor(long rows)
{
    const std::string path = std::string(P_tmpdir) + "/qorvane-calc-bench-" + std::to_string(rows) + ".csv";
    if (access(path.c_str(), R_OK) != 0) {
        std::printf("generating %ld rows into %s\n", rows, path.c_str());
        generate(path, rows);
    }
    return path;
}

// qorvane-calc on 1, 2, ... threads and on all it may use, beside cat.
int benchJobs(const std::string& jobs, const std::string& output, long rows, int runs)
{
    const std::string path = inputFor(rows);
    struct Program {
        std::string name;
        const char* path;
        std::vector<std::string> arguments;
        std::vector<Sample> samples;
    };
    std::vector<Program> programs{{"cat", "/bin/cat", {}, {}}};
    for (std::size_t at = 0; at <= jobs.size();) {
        const std::size_t comma = std::min(jobs.find(',', at), jobs.size());
        const std::string n = jobs.substr(at, comma - at);
        if (n == "all")
            programs.push_back({"qorvane-calc (no -j)", QORVANE_CALC, {}, {}});
        else
            programs.push_back({"qorvane-calc -j " + n, QORVANE_CALC, {"-j", n}, {}});
        at = comma + 1;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    for (int r = 0; r < runs; ++r)
        for (Program& p : programs) p.samples.push_back(runOnce(p.path, path, -1, p.arguments, output));

    std::printf("%ld rows, %d runs each, %d usable cores, written to %s; medians\n", rows, runs, CPU_COUNT(&set),
                output.c_str());
    std::printf("%-24s %10s %10s %15s %10s\n", "", "wall s", "CPU s", "rows/s (wall)", "max RSS");
    int status = 0;
    for (Program& p : programs) {
        const Summary m = summarise(p.samples);
        if (m.failed) status = 1;
        std::printf("%-24s %10.3f %10.3f %15.0f %7.1f MB\n", p.name.c_str(), m.wallSeconds, m.cpuSeconds,
                    double(rows) / m.wallSeconds, m.maxResidentMb);
    }
    if (status != 0) std::printf("a run did not exit 0\n");
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--jobs" && args.size() > 1) {
        std::string output = "/dev/null";
        std::size_t at = 2;
        if (args.size() > 3 && args[2] == "--output") {
            output = args[3];
            at = 4;
        }
        const long rows = args.size() > at ? std::atol(args[at].c_str()) : 10000000;
        const int runs = args.size() > at + 1 ? std::atoi(args[at + 1].c_str()) : 5;
        return benchJobs(args[1], output, rows, runs);
    }
    const long rows = argc > 1 ? std::atol(argv[1]) : 10000000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const int cpu = argc > 3 ? std::atoi(argv[3]) : int(sysconf(_SC_NPROCESSORS_ONLN)) - 1;
    const std::string path = inputFor(rows);

    struct Program {
        const char* name;
        const char* path;
        std::vector<Sample> samples;
    } programs[] = {{"floor (read + write unchanged)", QORVANE_CALC_FLOOR, {}}, {"qorvane-calc", QORVANE_CALC, {}}};
    for (int r = 0; r < runs; ++r)
        for (Program& p : programs) p.samples.push_back(runOnce(p.path, path, cpu));

    std::printf("%ld rows, %d runs each, pinned to CPU %d; medians\n", rows, runs, cpu);
    std::printf("%-32s %10s %10s %14s %14s %10s\n", "", "wall s", "CPU s", "rows/s (CPU)", "x floor (CPU)", "max RSS");
    double floorCpu = 0;
    int status = 0;
    for (Program& p : programs) {
        const Summary m = summarise(p.samples);
        if (m.failed) status = 1;
        const double c = m.cpuSeconds;
        if (floorCpu == 0) floorCpu = c;
        std::printf("%-32s %10.3f %10.3f %14.0f %14.2f %7.1f MB\n", p.name, m.wallSeconds, c, double(rows) / c,
                    c / floorCpu, m.maxResidentMb);
    }
    if (status != 0) std::printf("a run did not exit 0\n");
    return status;
}
