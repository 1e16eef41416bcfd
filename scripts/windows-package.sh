#!/usr/bin/env bash
# The Windows deliveries from a Windows build folder (made by scripts/windows-build.sh):
#   dist/PelmarTEST-<version>-win64.zip        a folder that runs where it is unpacked
#   dist/PelmarTEST-<version>-setup.exe        the installer (packaging/windows/pelmartest.nsi)
# Both hold the same files: what `cmake --install` puts in the programs' folder and their data
# folder, the DLLs the programs load (found by walking their imports, and the imports of those),
# Qt's platform and style plugins, Qt's Japanese texts for its dialogs, the icons and licences.
#
#   windows-package.sh WINDOWS_BUILD_FOLDER [DIST_FOLDER]
set -euo pipefail
build=$(cd "${1:?usage: windows-package.sh WINDOWS_BUILD_FOLDER [DIST_FOLDER]}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
dist=${2:-$root/dist}
mkdir -p "$dist"
dist=$(cd "$dist" && pwd)

cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cached CMAKE_PROJECT_VERSION)
short_version=$(cut -d. -f1-2 <<<"$version")
# A toolchain file names the compiler without caching it: then CMake's record of the compiler.
cxx=$(cached CMAKE_CXX_COMPILER)
[ -n "$cxx" ] || cxx=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -n1)
[ -n "$cxx" ] || { echo "windows-package: no compiler named in $build" >&2; exit 1; }
qt=$(cd "$(cached Qt6_DIR)/../../.." && pwd)
tools=${cxx%g++*}
objdump=${tools}objdump strip=${tools}strip
[ -x "$(command -v "$objdump")" ] || objdump=x86_64-w64-mingw32-objdump
[ -x "$(command -v "$strip")" ] || strip=x86_64-w64-mingw32-strip
programs=(pelmartest.exe pelmar-words.exe pelmar-wordtool.exe)
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)
# The DLLs every Windows has (Wine's own copies stand for them here): never shipped.
system_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows

name=PelmarTEST-$short_version-win64
stage=$build/package
folder=$stage/$name
rm -rf "$stage"
DESTDIR='' cmake --install "$build" --prefix "$stage/install" >/dev/null

# The programs' folder and their data folder keep their places relative to each other: the
# programs find the data from their own folder.
bin=$(dirname "$(find "$stage/install" -name pelmartest.exe -print -quit)")
data=$(dirname "$(find "$stage/install" -name Pelmarh.hlp -print -quit)")
bin_part=${bin#"$stage/install"} data_part=${data#"$stage/install"}
mkdir -p "$folder$bin_part" "$folder$data_part"
cp -r "$data/." "$folder$data_part/"
for program in "${programs[@]}"; do
    [ -f "$bin/$program" ] || { echo "windows-package: $program was not built" >&2; exit 1; }
    cp "$bin/$program" "$folder$bin_part/"
done
exe_folder=$folder$bin_part
for plugin in "${plugins[@]}"; do
    mkdir -p "$exe_folder/$(dirname "$plugin")"
    cp "$qt/plugins/$plugin" "$exe_folder/$plugin"
done

# A DLL by name, as the loader would find it among what this build uses: the programs' own
# folder, Qt, then the compiler's libraries (libstdc++, libgcc, winpthread, zlib).
find_dll() {
    local found
    for folder in "$bin" "$qt/bin"; do
        found=$(find "$folder" -maxdepth 1 -iname "$1" -print -quit)
        [ -n "$found" ] && { echo "$found"; return; }
    done
    found=$("$cxx" -print-file-name="$1")
    [ "$found" != "$1" ] && echo "$found"
    return 0
}

pending=("${programs[@]/#/$exe_folder/}" "${plugins[@]/#/$exe_folder/}")
declare -A seen=()
while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    imports=$("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
    while read -r dll; do
        [ -n "$dll" ] || continue
        key=${dll,,}
        [ -n "${seen[$key]:-}" ] && continue
        # API sets are names Windows' loader maps to its own DLLs.
        [[ $key == api-ms-win-* || $key == ext-ms-* ]] && continue
        seen[$key]=1
        path=$(find_dll "$dll")
        if [ -z "$path" ]; then
            if [ -d "$system_dlls" ] && [ -z "$(find "$system_dlls" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
                echo "windows-package: $(basename "$file") needs $dll, which is nowhere to be found" >&2
                exit 1
            fi
            continue
        fi
        cp "$path" "$exe_folder/"
        pending+=("$exe_folder/$(basename "$path")")
    done <<<"$imports"
done
# Debug information is for the build folder; what is shipped keeps only what runs.
find "$folder" \( -iname '*.exe' -o -iname '*.dll' \) -exec "$strip" --strip-debug {} +

# Qt beside the programs takes their folder for its own: the plugins from there, its
# translations from translations\ in it.
mkdir -p "$exe_folder/translations"
cp /usr/share/qt6/translations/qtbase_ja.qm "$exe_folder/translations/"

"$root/packaging/windows/make-icons.sh" "$exe_folder" "$stage/side.bmp"
cp "$root/packaging/windows/LICENSE.txt" "$root/packaging/windows/THIRD-PARTY.txt" "$folder/"
mkdir -p "$folder/licences"
for licence in GPL-3 LGPL-3 LGPL-2.1; do
    cp "/usr/share/common-licenses/$licence" "$folder/licences/$licence.txt"
done
# Notepad and Explorer's preview read CR LF; the installer's licence page reads the Japanese as
# UTF-8 by its byte order mark.
find "$folder" -name '*.txt' -exec sed -i 's/\r*$/\r/' {} +
sed -i '1s/^/\xef\xbb\xbf/' "$folder/LICENSE.txt"

# The portable folder.
rm -f "$dist/$name.zip"
(cd "$stage" && zip -qr -X "$dist/$name.zip" "$name")

# The installer: the same files, listed one by one for installing and for uninstalling, so that
# the uninstaller removes exactly what was put there and nothing a user added.
to_windows() { sed 's|/|\\|g'; }
(
    cd "$folder"
    find . -type f | sort | sed 's|^\./||' | while read -r file; do
        printf 'SetOutPath "$INSTDIR\\%s"\nFile "%s"\n' "$(dirname "$file" | sed 's|^\.$||' | to_windows)" "$folder/$file"
    done
) | sed 's|\\"$|"|' > "$stage/install-files.nsh"
(
    cd "$folder"
    find . -type f | sort | sed 's|^\./||' | while read -r file; do
        printf 'Delete "$INSTDIR\\%s"\n' "$(to_windows <<<"$file")"
    done
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||' | while read -r dir; do
        printf 'RMDir "$INSTDIR\\%s"\n' "$(to_windows <<<"$dir")"
    done
) > "$stage/uninstall-files.nsh"
exe_path=$(to_windows <<<"${bin_part#/}")
makensis -V2 -INPUTCHARSET UTF8 \
    "-DVERSION=$short_version" "-DFILE_VERSION=$version" \
    "-DEXE_FOLDER=${exe_path:+$exe_path\\}" \
    "-DSOURCE=$folder" "-DSIDE_PICTURE=$stage/side.bmp" "-DINSTALL_FILES=$stage/install-files.nsh" "-DUNINSTALL_FILES=$stage/uninstall-files.nsh" \
    "-DOUTFILE=$dist/PelmarTEST-$short_version-setup.exe" \
    "$root/packaging/windows/pelmartest.nsi"
ls -l "$dist/$name.zip" "$dist/PelmarTEST-$short_version-setup.exe"
