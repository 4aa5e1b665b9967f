#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; does nothing
# (and needs no network) when they are all present already.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-svg-dev libgl-dev
    qt6-l10n-tools qt6-translations-l10n
    unixodbc unixodbc-dev libsqliteodbc odbc-postgresql sqlite3
    fonts-liberation
    file dpkg-dev ccache
)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(
        googletest libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
        clang libclang-rt-14-dev
        postgresql pgbouncer
        mariadb-server-core mariadb-client-core odbc-mariadb
        xvfb xdotool x11-apps imagemagick libx11-dev
        locales
        x11-utils desktop-file-utils appstream lintian man-db
        poppler-utils
    )
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

sudo=()
((EUID == 0)) || sudo=(sudo)
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}" >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# kiosk-report's tests read its Russian texts under ru_RU.UTF-8.
if [[ "${1:-}" == "--test" ]] && ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
    echo "Generating the ru_RU.UTF-8 locale" >&2
    if ! grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'ru_RU.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen
fi
