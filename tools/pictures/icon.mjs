// Draws the program's icon as SVG files, to be rasterised by make-icons.sh:
//   node icon.mjs OUTDIR   icon.svg (the scalable icon) and icon-N.svg, one per PNG size
// The icon is the forty-eight contiguous states in the game's region colours on a deep blue
// tile, with a capital's star at the country's geographic centre. Below 48 pixels the state
// borders go (they would only blur the regions) and the star grows so that it still shows;
// at 24 pixels and below the white outline goes too and the map fills more of the tile.
// Boundaries: U.S. Census Bureau cartographic boundaries (public domain), as packaged by
// us-atlas.

import { readFileSync, writeFileSync, mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import { feature, mesh } from "topojson-client";
import { geoAlbers, geoPath } from "d3-geo";

const require = createRequire(import.meta.url);
const atlas = JSON.parse(readFileSync(require.resolve("us-atlas/states-10m.json"), "utf8"));

// The same region colours as the state pictures (draw.mjs), keyed by FIPS code.
const REGION_FILL = {
  1: "#5b8ed8", 2: "#ef8354", 3: "#e9be3c", 4: "#55b06a", 5: "#a878d4", 6: "#3bb3ad", 7: "#e46a95",
};
const REGION_OF_FIPS = {
  "09": 1, 23: 1, 25: 1, 33: 1, 34: 1, 36: 1, 42: 1, 44: 1, 50: 1,
  10: 2, 11: 2, 12: 2, 13: 2, 24: 2, 37: 2, 45: 2, 51: 2, 54: 2,
  "01": 3, "05": 3, 21: 3, 22: 3, 28: 3, 40: 3, 47: 3, 48: 3,
  17: 4, 18: 4, 26: 4, 27: 4, 39: 4, 55: 4,
  19: 5, 20: 5, 29: 5, 31: 5, 38: 5, 46: 5,
  "08": 6, 16: 6, 30: 6, 32: 6, 49: 6, 56: 6,
  "04": 7, "06": 7, 35: 7, 41: 7, 53: 7,
};
const CENTRE = [-98.5795, 39.8283]; // geographic centre of the contiguous states, near Lebanon, Kansas

const SIZES = [16, 22, 24, 32, 48, 64, 128, 256];

const fmt = (n) => (Math.round(n * 100) / 100).toString();

function star(cx, cy, outer, inner = outer * 0.45) {
  const points = [];
  for (let i = 0; i < 10; i++) {
    const r = i % 2 ? inner : outer;
    const a = -Math.PI / 2 + (i * Math.PI) / 5;
    points.push(`${fmt(cx + r * Math.cos(a))},${fmt(cy + r * Math.sin(a))}`);
  }
  return points.join(" ");
}

// Drops projected points that lie closer than `step` units to the last one kept: the 1:10
// million boundaries carry far more detail than an icon can show.
function thinned(projection, step) {
  return {
    stream(out) {
      let last = null;
      return projection.stream({
        point(x, y) {
          if (last === null || Math.hypot(x - last[0], y - last[1]) >= step) {
            out.point(x, y);
            last = [x, y];
          }
        },
        lineStart() { last = null; out.lineStart(); },
        lineEnd() { out.lineEnd(); },
        polygonStart() { out.polygonStart(); },
        polygonEnd() { out.polygonEnd(); },
        sphere() { out.sphere?.(); },
      });
    },
  };
}

// pixels: the size the icon is drawn for (0 for the scalable icon). Drawn on a 256 unit grid.
function icon(pixels) {
  const unit = pixels > 0 ? 256 / pixels : 0.5; // one output pixel in grid units
  const detailed = pixels === 0 || pixels >= 48;
  const states = feature(atlas, atlas.objects.states).features.filter((f) => f.id in REGION_OF_FIPS);
  const lower48 = { type: "FeatureCollection", features: states };
  const tiny = pixels > 0 && pixels <= 24;
  const inset = tiny ? 12 : 24;
  const projection = geoAlbers().fitExtent([[inset, 56], [256 - inset, 212]], lower48);
  const path = geoPath(thinned(projection, unit * 0.6)).digits(1);
  const byRegion = {};
  for (const f of states) (byRegion[REGION_OF_FIPS[f.id]] ??= []).push(path(f));
  const regions = Object.entries(byRegion)
    .map(([region, d]) => `<path d="${d.join("")}" fill="${REGION_FILL[region]}"/>`)
    .join("\n");
  const borders = mesh(atlas, atlas.objects.states, (a, b) => a !== b && a.id in REGION_OF_FIPS && b.id in REGION_OF_FIPS);
  const outline = mesh(atlas, { type: "GeometryCollection", geometries: atlas.objects.states.geometries.filter((g) => g.id in REGION_OF_FIPS) }, (a, b) => a === b);
  const [x, y] = projection(CENTRE);
  const starSize = detailed ? 22 : tiny ? 44 : 36;
  const body = [
    `<defs>`,
    `<linearGradient id="deep" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#0b3a63"/><stop offset="0.6" stop-color="#0b4466"/><stop offset="1" stop-color="#0a5a60"/></linearGradient>`,
    `<radialGradient id="light" cx="0.5" cy="0.42" r="0.6"><stop offset="0" stop-color="#3a9ab5" stop-opacity="0.45"/><stop offset="1" stop-color="#3a9ab5" stop-opacity="0"/></radialGradient>`,
    `</defs>`,
    `<rect x="4" y="4" width="248" height="248" rx="44" fill="url(#deep)"/>`,
    `<rect x="4" y="4" width="248" height="248" rx="44" fill="url(#light)"/>`,
    regions,
    detailed
      ? `<path d="${path(borders)}" fill="none" stroke="#ffffff" stroke-width="${fmt(Math.max(unit * 0.8, 0.9))}" stroke-linejoin="round" opacity="0.85"/>`
      : "",
    tiny
      ? ""
      : `<path d="${path(outline)}" fill="none" stroke="#e8f6fa" stroke-width="${fmt(Math.max(unit, 1.2))}" stroke-linejoin="round" opacity="${detailed ? 1 : 0.7}"/>`,
    `<polygon points="${star(x, y, starSize)}" fill="#c8102e" stroke="#ffffff" stroke-width="${fmt(tiny ? unit * 0.6 : Math.max(unit * 1.2, 3))}" stroke-linejoin="round"/>`,
    `<rect x="4.5" y="4.5" width="247" height="247" rx="43.5" fill="none" stroke="#06223a" stroke-opacity="0.6" stroke-width="${fmt(Math.max(unit, 1))}"/>`,
  ]
    .filter(Boolean)
    .join("\n");
  const size = pixels || 256;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 256 256">\n${body}\n</svg>\n`;
}

const [outDir] = process.argv.slice(2);
if (!outDir) {
  console.error("usage: node icon.mjs OUTDIR");
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
writeFileSync(`${outDir}/icon.svg`, icon(0));
for (const size of SIZES) writeFileSync(`${outDir}/icon-${size}.svg`, icon(size));
