-- One scheduling per line and day: the scheduling window stores the day at
-- 00:00, so the pair is unique.
CREATE UNIQUE INDEX IF NOT EXISTS ux_scheduling_main_line_day ON kivu_scheduling_every_main (line, everydate);
