#!/usr/bin/env bash
# How many OCR engines pay off: the in-process "system" channel's median time per
# 800 × 1000 capture (bench/ocr_bench.cpp, BM_PreparedSystemChannel) for each
# engine count on 4, 8 and 15 cores. Each engine holds about 50 MiB of language
# data, so the program takes the smallest count past which the gain is small
# (src/ocr/tesseract/engine.cpp, engine_limit).
# Usage: bench/ocr_engines.sh [build dir] [repeats]
set -euo pipefail
build=${1:-build}
repeats=${2:-3}
printf '%-6s %-8s %s\n' cores engines p50_ms_median
for cores in 0-3 0-7 0-14; do
    for n in 1 2 3 4 6; do
        runs=()
        for ((i = 0; i < repeats; i++)); do
            runs+=("$(HV_OCR_ENGINES=$n taskset -c "$cores" "$build/hv_ocr_bench" \
                --benchmark_filter='PreparedSystemChannel/' 2>/dev/null | sed -n 's/.*p50_ms=\([0-9.]*\).*/\1/p')")
        done
        median=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n "$(((repeats + 1) / 2))p")
        printf '%-6s %-8s %s\n' "$cores" "$n" "$median"
    done
done
