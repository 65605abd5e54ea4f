#!/usr/bin/env python3
"""The run command builds what the module needs at run time and nothing else.

    run_targets_test.py RUN_SH BUILD_DIR

Asks scripts/run.sh for its targets, then asks ninja which programs building
them links: exactly the module, the host's stand-in, the form tool and the
.xls reader, never a test, bench or fuzz program (which the whole build has).
"""
import re
import subprocess
import sys

EXPECTED = {"trvimpuestos", "trv-host", "trv-formtool", "trv-xls"}


def programs_linked(build, targets):
    out = subprocess.run(["ninja", "-C", build, "-t", "commands", *targets], check=True,
                         capture_output=True, text=True).stdout
    # A program is what a command writes after "-o" that is no object file,
    # archive or precompiled header; its name is the last part of the path.
    programs = set()
    for m in re.finditer(r"-o (\S+)", out):
        path = m.group(1)
        if not re.search(r"\.(o|a|gch|pch|so)$", path):
            programs.add(path.rsplit("/", 1)[-1])
    return programs


def main():
    run_sh, build = sys.argv[1], sys.argv[2]
    listed = subprocess.run(["bash", run_sh, "--targets"], check=True, capture_output=True,
                            text=True).stdout.split()
    failures = []
    if set(listed) != EXPECTED or len(listed) != len(EXPECTED):
        failures.append(f"run.sh --targets gives {listed}, expected {sorted(EXPECTED)}")
    linked = programs_linked(build, listed)
    if linked != EXPECTED:
        failures.append(f"building them links {sorted(linked)}, expected {sorted(EXPECTED)}")
    everything = programs_linked(build, ["all"])
    if not any(p.startswith("test_") for p in everything):
        failures.append("the whole build links no test program: the check above proves nothing")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
