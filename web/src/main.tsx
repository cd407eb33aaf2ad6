import './styles.css';
import { start } from './app/boot';

void start();
