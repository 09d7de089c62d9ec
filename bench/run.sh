#!/usr/bin/env bash
# Installs what is missing, builds, and times tavhost. `--help` lists the options.
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"

install_packages
build build tavhost
# Debian's own Python is the one that sees python3-openpyxl.
exec /usr/bin/python3 "$root/bench/benchmark.py" "$root/build/tavhost" "$@"
