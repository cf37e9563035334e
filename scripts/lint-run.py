#!/usr/bin/env python3
"""Runs clang-tidy over sources of a compile database, in parallel; scripts/lint.sh calls it.

A source found clean is remembered in <build>/lint-cache/ under a hash of everything its result
depends on: the clang-tidy version, .clang-tidy, its compile command and its preprocessed text
with comments (so a NOLINT counts, and so does every header it includes, ours or a library's).
Only findings are printed; the exit status is 1 when there are any.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

SUMMARY_LINE = re.compile(r"^\d+ (warnings?|errors?)( and \d+ (warnings?|errors?))? (generated|treated as errors)\.?$")
FINDING = re.compile(r"^/\S+:\d+:\d+: (warning|error): .*\]$")


def count(number, noun):
    return f"{number} {noun}" + ("" if number == 1 else "s")


def preprocess_command(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg != "-c":
            kept.append(arg)
    return kept + ["-E", "-C", "-o", "-"]


def lint(entry, tidy, build, salt, cache):
    source = entry["file"]
    key = None
    if cache:
        text = subprocess.run(preprocess_command(entry), cwd=entry["directory"], capture_output=True)
        if text.returncode == 0:  # a source that does not preprocess goes to clang-tidy, which says why
            key = hashlib.sha256(salt + json.dumps(entry, sort_keys=True).encode() + text.stdout).hexdigest()
            if os.path.exists(os.path.join(cache, key)):
                return source, True, "", key, True
    run = subprocess.run([tidy, "-p", build, "--quiet", "--warnings-as-errors=*", source],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    output = "\n".join(line for line in run.stdout.splitlines() if not SUMMARY_LINE.match(line.strip()))
    clean = run.returncode == 0
    if clean and key:
        open(os.path.join(cache, key), "w").close()
    return source, clean, output, key, False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build folder with compile_commands.json")
    parser.add_argument("--root", required=True, help="source tree: only its own sources are linted")
    parser.add_argument("--tidy", default="clang-tidy-14")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--no-cache", action="store_true")
    parser.add_argument("files", nargs="*", help="sources to lint (default: all of ours in the database)")
    options = parser.parse_args()

    root = os.path.realpath(options.root) + os.sep
    entries = {}
    with open(os.path.join(options.build, "compile_commands.json")) as database:
        for entry in json.load(database):
            path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            inside = path.startswith(root) and not os.path.relpath(path, root).startswith("build")
            if inside and path not in entries:  # a source built into two targets is linted once
                entries[path] = dict(entry, file=path)
    if options.files:
        wanted = [os.path.realpath(f) for f in options.files]
        missing = [f for f in wanted if f not in entries]
        if missing:
            print("error: not in the compile database (only sources the build compiles are linted): "
                  + ", ".join(missing), file=sys.stderr)
            return 1
        entries = {f: entries[f] for f in wanted}
    if not entries:
        print("error: no sources to lint in " + options.build, file=sys.stderr)
        return 1

    cache = None
    if not options.no_cache:
        cache = os.path.join(options.build, "lint-cache")
        os.makedirs(cache, exist_ok=True)
    version = subprocess.run([options.tidy, "--version"], capture_output=True, text=True, check=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as config:
        salt = version.encode() + config.read()

    print(f"lint: {count(len(entries), 'source')}, {options.jobs} at a time", flush=True)
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        futures = [pool.submit(lint, entry, options.tidy, options.build, salt, cache) for entry in entries.values()]
        for future in concurrent.futures.as_completed(futures):
            result = future.result()
            results.append(result)
            if not result[1]:
                print(result[2], flush=True)

    cached = sum(1 for result in results if result[4])
    failed = [result for result in results if not result[1]]
    if cache and not options.files:  # a whole run: forget the results no source has any more
        live = {result[3] for result in results if result[3]}
        for name in os.listdir(cache):
            if name not in live:
                os.remove(os.path.join(cache, name))
    note = f" ({cached} unchanged since a clean run)" if cached else ""
    if not failed:
        print(f"lint: clean, {count(len(results), 'source')}{note}", flush=True)
        return 0
    findings = {line for result in failed for line in result[2].splitlines() if FINDING.match(line)}
    print(f"lint: {count(len(findings), 'distinct finding')} in {len(failed)} of {count(len(results), 'source')} "
          f"(with the headers of ours they include){note}", flush=True)
    return 1


if __name__ == "__main__":
    sys.exit(main())
