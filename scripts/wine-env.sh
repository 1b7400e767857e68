# Wine environment of the project. Source it (bash):  . scripts/wine-env.sh
#
# Exports the variables every wine call of the project runs with, pointing at the prefix of
# the session named by TESSIVAR_WINE_SESSION (default "default"), never at ~/.wine:
#   WINEPREFIX  build/wine/sessions/<session>/prefix
#   WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=zh_CN.UTF-8
#   DISPLAY     the session's display, once `scripts/wine-session start` has run
#   LC_ALL      the session's own locale instead, where it was started with --locale
# and TESSIVAR_WINE_DIR (build/wine) and TESSIVAR_WINE_SESSION_DIR for the scripts.
# zh_CN.UTF-8 is what makes Wine use code page 936 (TESSIVAR_WINE_LOCALE, the default locale).

if [ -n "${BASH_SOURCE[0]:-}" ]; then
  _tessivar_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
else
  _tessivar_root=${TESSIVAR_ROOT:-$PWD}
fi

export TESSIVAR_WINE_DIR=${TESSIVAR_WINE_DIR:-$_tessivar_root/build/wine}
export TESSIVAR_WINE_SESSION=${TESSIVAR_WINE_SESSION:-default}
export TESSIVAR_WINE_SESSION_DIR=$TESSIVAR_WINE_DIR/sessions/$TESSIVAR_WINE_SESSION
export WINEPREFIX=$TESSIVAR_WINE_SESSION_DIR/prefix
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export TESSIVAR_WINE_LOCALE=zh_CN.UTF-8
export LC_ALL=$TESSIVAR_WINE_LOCALE

# A running session decides the display its programs appear on, and their locale.
if [ -f "$TESSIVAR_WINE_SESSION_DIR/state" ]; then
  _tessivar_display=$(sed -n 's/^DISPLAY=//p' "$TESSIVAR_WINE_SESSION_DIR/state")
  if [ -n "$_tessivar_display" ]; then
    export DISPLAY=$_tessivar_display
  fi
  _tessivar_locale=$(sed -n 's/^LOCALE=//p' "$TESSIVAR_WINE_SESSION_DIR/state")
  if [ -n "$_tessivar_locale" ]; then
    export LC_ALL=$_tessivar_locale
  fi
  unset _tessivar_display _tessivar_locale
fi
unset _tessivar_root
