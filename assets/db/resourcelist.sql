-- The font list of the resource database: one row per font name the program asks for.
-- Read by column position; colours are "red,green,blue"; filters "linear" or "nearest";
-- offsets in pixels at the font's size, y up; file relative to res/.
CREATE TABLE fontlist (
    name            TEXT NOT NULL,
    renderMode      TEXT NOT NULL,
    file            TEXT NOT NULL,
    size            INTEGER NOT NULL,
    outline         INTEGER NOT NULL,
    style           TEXT NOT NULL,
    color           TEXT NOT NULL,
    backgroundColor TEXT NOT NULL,
    outlineColor    TEXT NOT NULL,
    magFilter       TEXT NOT NULL,
    minFilter       TEXT NOT NULL,
    offsetX         INTEGER NOT NULL,
    offsetY         INTEGER NOT NULL
);

-- HUD, floor hints and the end screens: bold white on a dark 2-pixel outline, smoothed when scaled.
INSERT INTO fontlist VALUES ('main', 'blended', 'font/Migu-1M-bold.ttf', 28, 2, 'b',
    '255,255,255', '0,0,0', '24,16,40', 'linear', 'linear', 0, 0);

-- The debug overlay draws at 12 pixels to the em: rendered at that size, one texel per pixel.
INSERT INTO fontlist VALUES ('data', 'blended', 'font/Migu-1M-bold.ttf', 12, 0, '',
    '255,255,255', '0,0,0', '0,0,0', 'nearest', 'nearest', 0, 0);
