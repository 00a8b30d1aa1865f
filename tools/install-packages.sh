#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt that are not installed yet, and says what it
# installs.
#
# As root, or with a sudo that needs no password, they are installed with apt-get. Any other user
# gets them in a folder of the project's own, build/packages: apt-get fetches the .deb files with
# its lists and cache kept there (the system's sources and keys are used as they are), dpkg -x
# unpacks them under build/packages/root, and build/packages/env.sh sets the paths the build, the
# tests and the game need (compiler, libraries, pkg-config, CMake's search root). run.sh and
# test.sh read that file when it is there. Nothing outside the project is changed.
#
# VARNOX_LOCAL_PACKAGES=1 takes the project folder even when root or sudo could install.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$root/packages.txt" | grep -v '^$')

installed_on_system() {
    local status
    status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]]
}

missing=()
for pkg in "${wanted[@]}"; do
    installed_on_system "$pkg" || missing+=("$pkg")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

install_with_apt() {
    echo "Installing Debian packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "$@" apt-get update -q
    "$@" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

if [[ "${VARNOX_LOCAL_PACKAGES:-0}" != 1 ]]; then
    if [[ $(id -u) -eq 0 ]]; then
        install_with_apt
        exit 0
    fi
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        install_with_apt sudo
        exit 0
    fi
fi

# ---- the project's own package folder -------------------------------------------------------------

local_dir="$root/build/packages"
prefix="$local_dir/root"
state="$local_dir/apt"
unpacked="$local_dir/unpacked.txt"
mkdir -p "$prefix" "$state/lists/partial" "$state/cache/archives/partial" "$state/debs"
touch "$unpacked"

apt_options=(
    -o "Dir::State::Lists=$state/lists"
    -o "Dir::State::extended_states=$state/extended_states"
    -o "Dir::Cache=$state/cache"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=$(id -un)"
)

# The packages still to fetch: those missing from the system and not yet unpacked here.
todo=()
for pkg in "${missing[@]}"; do
    grep -qx "$pkg" "$unpacked" || todo+=("$pkg")
done

if ((${#todo[@]} > 0)); then
    echo "Not root and no sudo: fetching Debian packages into build/packages: ${todo[*]}"
    apt-get "${apt_options[@]}" -q update
    # What apt would install on this system, dependencies included.
    mapfile -t closure < <(apt-get "${apt_options[@]}" -s install --no-install-recommends "${todo[@]}" |
        awk '$1 == "Inst" { print $2 }')
    fetch=()
    for pkg in "${closure[@]}"; do
        grep -qx "$pkg" "$unpacked" || fetch+=("$pkg")
    done
    if ((${#fetch[@]} > 0)); then
        echo "Fetching ${#fetch[@]} packages with their dependencies"
        (cd "$state/debs" && apt-get "${apt_options[@]}" -q download "${fetch[@]}")
        for pkg in "${fetch[@]}"; do
            deb=$(ls "$state/debs/${pkg%%:*}_"*.deb | head -1)
            dpkg -x "$deb" "$prefix"
            echo "$pkg" >>"$unpacked"
        done
        rm -f "$state/debs/"*.deb
    fi
    for pkg in "${todo[@]}"; do
        grep -qx "$pkg" "$unpacked" || echo "$pkg" >>"$unpacked"
    done
fi

# ---- paths inside the folder ---------------------------------------------------------------------
# The packages were made for /. Links, linker scripts and pkg-config files that name a file by its
# absolute path are pointed into the folder when the file is there. Each step leaves what it has
# already rewritten alone, so it can run again.
while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    [[ "$target" == "$prefix"/* ]] && continue
    if [[ -e "$prefix$target" || -L "$prefix$target" ]]; then
        ln -sfn "$prefix$target" "$link"
    fi
done < <(find "$prefix" -type l -lname '/*' -print0)

while IFS= read -r -d '' script; do
    grep -q -E '^(GROUP|INPUT)' "$script" 2>/dev/null || continue
    for path in $(grep -o -E '/[^ ()]+' "$script" | sort -u); do
        [[ "$path" == "$prefix"/* ]] && continue
        [[ -e "$prefix$path" ]] && sed -i "s#\([ (]\)$path\([ )]\)#\1$prefix$path\2#g" "$script"
    done
done < <(find "$prefix/usr/lib" "$prefix/lib" -name '*.so' -type f -size -4k -print0 2>/dev/null)

while IFS= read -r -d '' pc; do
    sed -i -e "s#=/usr#=$prefix/usr#g" -e "s#-I/usr#-I$prefix/usr#g" -e "s#-L/usr#-L$prefix/usr#g" \
        -e "s#-L/lib#-L$prefix/lib#g" "$pc"
done < <(find "$prefix/usr/lib" "$prefix/usr/share" -name '*.pc' -path '*/pkgconfig/*' -print0 2>/dev/null)

# The compiler's own parts: the C++ library headers and start files of the newest gcc unpacked.
gcc_dir=$(ls -d "$prefix"/usr/lib/gcc/x86_64-linux-gnu/* 2>/dev/null | sort -V | tail -1 || true)
libs="$prefix/usr/lib/x86_64-linux-gnu:$prefix/lib/x86_64-linux-gnu"
flags="-idirafter $prefix/usr/include/x86_64-linux-gnu -idirafter $prefix/usr/include"
[[ -n "$gcc_dir" ]] && flags="--gcc-install-dir=$gcc_dir $flags"
link_flags="-B$prefix/usr/lib/x86_64-linux-gnu -L$prefix/usr/lib/x86_64-linux-gnu -L$prefix/lib/x86_64-linux-gnu"
link_flags+=" -Wl,-rpath-link,$libs"

cat >"$local_dir/toolchain.cmake" <<EOF
# Written by tools/install-packages.sh: builds against the packages unpacked in $prefix.
set(CMAKE_FIND_ROOT_PATH "$prefix")
set(CMAKE_C_FLAGS_INIT "$flags")
set(CMAKE_CXX_FLAGS_INIT "$flags")
set(CMAKE_EXE_LINKER_FLAGS_INIT "$link_flags")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "$link_flags")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "$link_flags")
EOF

# Two programs look for their parts only where they were built for: sox for its format plugins
# (Ogg Vorbis among them), and Xvfb for the keymap compiler it starts. A small preloaded library
# points those two look-ups into the folder, and the two programs are started through it.
mkdir -p "$local_dir/lib"
cat >"$local_dir/redirect.c.new" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef int Callback(const char *, void *);

/* sox's plugin folder. */
int lt_dlforeachfile(const char *path, Callback *callback, void *data) {
    int (*real)(const char *, Callback *, void *) =
        (int (*)(const char *, Callback *, void *))dlsym(RTLD_NEXT, "lt_dlforeachfile");
    const char *root = getenv("VARNOX_PACKAGES_ROOT");
    static char moved[4096];
    if (path && root && strcmp(path, "/usr/lib/x86_64-linux-gnu/sox") == 0) {
        snprintf(moved, sizeof moved, "%s%s", root, path);
        path = moved;
    }
    return real(path, callback, data);
}

/* The X server runs its keymap compiler as /bin/sh -c "\"/usr/bin/xkbcomp\" ...". */
int execl(const char *path, const char *arg, ...) {
    const char *argv[64];
    int count = 0;
    va_list list;
    va_start(list, arg);
    for (const char *next = arg; next && count < 63; next = va_arg(list, const char *)) argv[count++] = next;
    va_end(list);
    argv[count] = NULL;
    const char *root = getenv("VARNOX_PACKAGES_ROOT");
    static char command[16384];
    const char *program = "\"/usr/bin/xkbcomp\"";
    if (root && count == 3 && strcmp(argv[1], "-c") == 0 && strncmp(argv[2], program, strlen(program)) == 0) {
        snprintf(command, sizeof command, "\"%s/usr/bin/xkbcomp\"%s", root, argv[2] + strlen(program));
        argv[2] = command;
    }
    return execv(path, (char *const *)argv);
}
EOF
if ! cmp -s "$local_dir/redirect.c.new" "$local_dir/redirect.c" || [[ ! -f "$local_dir/lib/redirect.so" ]]; then
    mv "$local_dir/redirect.c.new" "$local_dir/redirect.c"
    # shellcheck disable=SC2086
    LD_LIBRARY_PATH="$libs" "$prefix/usr/bin/clang-16" $flags $link_flags -shared -fPIC -O2 \
        -o "$local_dir/lib/redirect.so" "$local_dir/redirect.c"
fi
rm -f "$local_dir/redirect.c.new"
# wrap PROGRAM [ARGUMENTS...]: PROGRAM in the folder is started through the library, with the
# arguments after its own.
wrap() {
    local program="$prefix/usr/bin/$1"
    shift
    [[ -x "$program" ]] || return 0
    [[ -e "$program.real" ]] || mv "$program" "$program.real"
    cat >"$program" <<EOF
#!/usr/bin/env bash
# Written by tools/install-packages.sh: the program unpacked in $prefix, with its parts there.
export VARNOX_PACKAGES_ROOT="$prefix"
export LD_PRELOAD="$local_dir/lib/redirect.so\${LD_PRELOAD:+:\$LD_PRELOAD}"
exec -a "\$0" "$program.real" "\$@" $*
EOF
    chmod +x "$program"
}
wrap sox
wrap Xvfb -xkbdir "$prefix/usr/share/X11/xkb"

# The session bus reads its configuration where it was built for; --session is given the one here.
bus="$prefix/usr/bin/dbus-daemon"
if [[ -x "$bus" && ! -e "$bus.real" ]]; then
    mv "$bus" "$bus.real"
    cat >"$bus" <<EOF
#!/usr/bin/env bash
# Written by tools/install-packages.sh: the session bus unpacked in $prefix, with its configuration.
arguments=()
for argument in "\$@"; do
    [[ "\$argument" == --session ]] && argument="--config-file=$prefix/usr/share/dbus-1/session.conf"
    arguments+=("\$argument")
done
exec "$bus.real" "\${arguments[@]}"
EOF
    chmod +x "$bus"
fi

mkdir -p "$prefix/etc/fonts" "$local_dir/fontconfig-cache"
cat >"$prefix/etc/fonts/project.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$prefix/usr/share/fonts</dir>
  <dir>/usr/share/fonts</dir>
  <cachedir>$local_dir/fontconfig-cache</cachedir>
</fontconfig>
EOF

cat >"$local_dir/env.sh" <<EOF
# Written by tools/install-packages.sh: the paths of the packages unpacked in $prefix.
export PATH="$prefix/usr/bin:$prefix/bin:$prefix/usr/sbin:\$PATH"
export LD_LIBRARY_PATH="$libs:$prefix/usr/lib/x86_64-linux-gnu/pulseaudio\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}"
export PKG_CONFIG_PATH="$prefix/usr/lib/x86_64-linux-gnu/pkgconfig:$prefix/usr/lib/pkgconfig:$prefix/usr/share/pkgconfig"
export PKG_CONFIG_SYSTEM_INCLUDE_PATH="$prefix/usr/include:/usr/include"
export PKG_CONFIG_SYSTEM_LIBRARY_PATH="$libs:/usr/lib/x86_64-linux-gnu:/lib/x86_64-linux-gnu"
export CMAKE_TOOLCHAIN_FILE="$local_dir/toolchain.cmake"
export FONTCONFIG_FILE="$prefix/etc/fonts/project.conf"
export XDG_DATA_DIRS="$prefix/usr/share:\${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
EOF
# Folders that libraries look for where they were built for, named only when they came in here
# (the system's own are used otherwise): OpenGL drivers, the EGL vendor list, X's locale tables,
# the sound library's configuration and plugins.
optional() {
    if [[ -e "$2" ]]; then echo "export $1=\"$2\"" >>"$local_dir/env.sh"; fi
}
optional LIBGL_DRIVERS_PATH "$prefix/usr/lib/x86_64-linux-gnu/dri"
optional __EGL_VENDOR_LIBRARY_DIRS "$prefix/usr/share/glvnd/egl_vendor.d"
optional XLOCALEDIR "$prefix/usr/share/X11/locale"
optional ALSA_CONFIG_DIR "$prefix/usr/share/alsa"
optional ALSA_CONFIG_PATH "$prefix/usr/share/alsa/alsa.conf"
optional ALSA_PLUGIN_DIR "$prefix/usr/lib/x86_64-linux-gnu/alsa-lib"
