# What ./run and ./check share. All progress goes to standard error: standard output belongs to the program.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "Not a Debian system: install the equivalents of scripts/packages.txt yourself." >&2
        return
    fi
    local package missing=() as_root=()
    for package in $(sed 's/#.*//' "$root/scripts/packages.txt"); do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]; leaves the preset's folder in $build_dir.
build() {
    local preset=$1
    shift
    build_dir=$root/build
    [[ $preset == release ]] || build_dir+=/$preset
    [[ -f $build_dir/build.ninja ]] || cmake -S "$root" --preset "$preset" >&2
    ninja -C "$build_dir" "$@" >&2
}

# make_sample FOLDER: the sample database and its queries, complete or not at all.
make_sample() {
    local script draft=$1.draft
    rm -rf "$draft"
    mkdir -p "$draft"
    sqlite3 -bail "$draft/boutique.db" <"$root/examples/boutique.sql"
    for script in "$root"/examples/*.tqs; do
        "$build_dir/bin/tqreq" "$draft/boutique.db" --script "$script" >/dev/null
    done
    mv "$draft" "$1"
}
