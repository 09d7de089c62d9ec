#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests. Arguments go to ctest.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

install_packages
build build all
run_tests build "$@"
