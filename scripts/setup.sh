# Sourced by the project's commands. All that it prints goes to standard error.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the packages of packages.txt that are missing: directly as root, else through sudo.
install_packages() {
  local package missing=() as_root=()
  for package in $(sed 's/#.*//' "$root/scripts/packages.txt"); do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
      missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0

  echo "Installing ${missing[*]}"
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
} >&2

# build FOLDER TARGET [CMAKE OPTION]...
build() {
  local folder=$root/$1 target=$2
  shift 2
  [[ -f $folder/build.ninja ]] || cmake -S "$root" -B "$folder" -G Ninja --log-level=WARNING "$@"
  cmake --build "$folder" --target "$target" --parallel "$(nproc)" | sed '/^ninja: no work to do/d'
} >&2

# run_tests FOLDER [CTEST OPTION]...
run_tests() {
  ctest --test-dir "$root/$1" --parallel "$(nproc)" --output-on-failure --no-tests=error "${@:2}"
}
