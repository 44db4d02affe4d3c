#!/bin/sh
# Makes the game's eight sounds in data/: spoken praise, an error buzz,
# applause and the sign-in jingle. All are 16-bit PCM mono at 22050 Hz and end
# in 0.3 s of silence, because the sound player cuts off the last tenth of a
# second or so of every sound.
set -eu

cd "$(dirname "$0")/.."
out=data
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

need() {
  missing=""
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
  done
  [ -z "$missing" ] && return 0
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends espeak-ng sox
}
need espeak-ng sox

mkdir -p "$out"
# Fixed random numbers (noise, dither) so every run gives the same files.
sox() { command sox -R "$@"; }
format="-r 22050 -c 1 -b 16 -e signed-integer"

# The silence goes on in a separate call: padding the end of a chain of
# synth effects made sox run forever.
finish() { # raw.wav out.wav
  sox "$1" $format "$2" pad 0 0.3
}

# Spoken praise: a bright voice, raised a little, with a touch of room.
speak() { # file text speed pitch-cents
  espeak-ng -v en-us+f3 -s "$3" -p 60 -w "$tmp/voice.wav" "$2"
  sox "$tmp/voice.wav" $format "$tmp/coloured.wav" \
    gain -6 pitch "$4" chorus 0.7 0.9 45 0.35 0.25 2 -s reverb 18 50 40 norm -1.5
  finish "$tmp/coloured.wav" "$out/$1"
}
speak tada.wav "Ta-da!" 150 200
speak good.wav "Good!" 160 150
speak excellent.wav "Excellent!" 165 120
speak yes2.wav "Yes!" 160 250
speak greatjob.wav "Great job!" 160 150

# Error: two detuned low square waves, a short rough buzz.
# Synth inputs run at the output rate (plucks need 44.1 kHz and are
# turned down before resampling so nothing clips).
sox -r 22050 -c 2 -n $format "$tmp/buzz.wav" synth 0.4 square 110 square 116 remix - vol 0.5 fade 0 0.4 0.03 norm -3
finish "$tmp/buzz.wav" "$out/M_Error.wav"

# Applause: pink noise chopped by tremolos at unrelated rates reads as
# many hands clapping out of step.
sox -r 22050 -n $format "$tmp/applause.wav" synth 3.0 pinknoise \
  tremolo 13 60 tremolo 7.3 40 tremolo 3.1 25 highpass 300 lowpass 7000 \
  gain -6 reverb 30 fade q 0.2 3.0 0.8 norm -3
finish "$tmp/applause.wav" "$out/5applaus.wav"

# Jingle: a rising major arpeggio of plucked notes with a closing chord.
notes="C5 E5 G5 C6 G5"
i=0
for note in $notes; do
  i=$((i + 1))
  sox -r 44100 -n $format "$tmp/note$i.wav" synth 0.16 pluck "$note" vol 0.6
done
sox -r 44100 -c 4 -n $format "$tmp/chord.wav" synth 0.7 pluck C5 pluck E5 pluck G5 pluck C6 gain -6 remix - fade 0 0.7 0.4
sox "$tmp/note1.wav" "$tmp/note2.wav" "$tmp/note3.wav" "$tmp/note4.wav" "$tmp/note5.wav" "$tmp/chord.wav" \
  $format "$tmp/jingle.wav" gain -6 reverb 25 norm -2
finish "$tmp/jingle.wav" "$out/Musica.wav"

for f in tada good excellent yes2 greatjob M_Error 5applaus Musica; do
  sox "$out/$f.wav" -n stat 2>&1 | awk -v f="$f.wav" '
    /^Length/ {len = $3} /^Maximum amplitude/ {mx = $3} /^RMS +amplitude/ {rms = $3}
    END {printf "%-14s %5.2f s  peak %.3f  rms %.3f\n", f, len, mx, rms}'
done
