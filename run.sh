#!/usr/bin/env bash
# Installs what is missing, builds, and runs `tavhost ARGUMENTS`. Without arguments it shows the
# wizard on a sample account set.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

install_packages
build build tavhost
tavhost=$root/build/tavhost
(($# == 0)) || exec "$tavhost" "$@"

sample=$root/build/sample
mkdir -p "$sample"
on_sample=("$tavhost" --account-set "$sample/sample.db")
[[ -e $sample/sample.db ]] || "${on_sample[@]}" init --sample
[[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]] || exec "${on_sample[@]}" show

"${on_sample[@]}" export "$sample/sample.xlsx"
"${on_sample[@]}" check "$sample/sample.xlsx"
echo "$sample/sample.xlsx"
